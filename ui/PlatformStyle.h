// The widget style the windows are drawn in, where the platform's own would not keep their layout.
#pragma once

#include <QString>

// One source file per platform: linux/PlatformStyle.cpp, windows/PlatformStyle.cpp.
namespace PlatformStyle {

// The style to set on the application, or an empty text to keep the one Qt chooses for the
// desktop.
[[nodiscard]] QString name();

} // namespace PlatformStyle
