// The hireling packet as the program embeds it: the stored value of the data set's Data.
#include "EmbeddedPacket.h"

#include <QResource>
#include <QString>

namespace EmbeddedPacket {

QByteArray storedData()
{
    const QResource resource(u":/data/hirelings.packet"_qs);
    if (!resource.isValid())
        return {};
    // The packet is stored uncompressed (see assets/CMakeLists.txt), so this is the program's own
    // copy of the bytes, read where they lie: no inflating, no copy.
    return resource.uncompressedData();
}

} // namespace EmbeddedPacket
