# Lays out the portable Windows program in STAGE_DIR: the program, the DLLs it loads (found from
# its imports, so nothing it does not load is shipped), the one platform plugin, Qt's Russian
# translation, qt.conf and the licences of everything shipped; every binary stripped.
# Run by the windows_stage target with -D for each variable below.
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS STAGE_DIR PROGRAM QT_PREFIX QT_PLUGINS_DIR QT_TRANSLATION MINGW_RUNTIME_DLLS
                          OBJDUMP STRIP SOURCE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Stage.cmake needs -D${variable}=…")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}/platforms" "${STAGE_DIR}/translations" "${STAGE_DIR}/licenses")

file(COPY "${PROGRAM}" DESTINATION "${STAGE_DIR}")
# The program draws its windows through Qt's Windows platform and its own title buttons and
# bevels: no style plugin, no image format plugin (BMP and PNG are built into Qt's GUI module).
file(COPY "${QT_PLUGINS_DIR}/platforms/qwindows.dll" DESTINATION "${STAGE_DIR}/platforms")

# The DLLs the program and the plugin import, followed through every DLL found, searched where
# the build found them; what is not there is Windows' own (kernel32, user32, …). Windows matches
# DLL names without regard to case, and so does this search on a case-sensitive file system.
string(REPLACE "|" ";" runtime_dlls "${MINGW_RUNTIME_DLLS}")
set(dll_dirs "${QT_PREFIX}/bin")
foreach(dll IN LISTS runtime_dlls)
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND dll_dirs "${dir}")
endforeach()
set(known_names)
foreach(dir IN LISTS dll_dirs)
  file(GLOB dlls "${dir}/*.dll" "${dir}/*.DLL")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" name)
    if(NOT DEFINED "found_${name}")
      set("found_${name}" "${dll}")
      list(APPEND known_names "${name}")
    endif()
  endforeach()
endforeach()

get_filename_component(program_name "${PROGRAM}" NAME)
set(queue "${STAGE_DIR}/${program_name}" "${STAGE_DIR}/platforms/qwindows.dll")
set(seen)
set(system_dlls)
while(queue)
  list(POP_FRONT queue binary)
  execute_process(COMMAND "${OBJDUMP}" -p "${binary}" OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" name)
    if(name IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${name}")
    if(DEFINED "found_${name}")
      file(COPY "${found_${name}}" DESTINATION "${STAGE_DIR}")
      get_filename_component(shipped_name "${found_${name}}" NAME)
      list(APPEND queue "${STAGE_DIR}/${shipped_name}")
    else()
      list(APPEND system_dlls "${name}")
    endif()
  endforeach()
endwhile()
list(SORT system_dlls)
string(REPLACE ";" ", " system_list "${system_dlls}")
message(STATUS "Windows' own DLLs the program imports: ${system_list}")

file(GLOB binaries "${STAGE_DIR}/*.exe" "${STAGE_DIR}/*.dll" "${STAGE_DIR}/platforms/*.dll")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${STRIP}" --strip-unneeded "${binary}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Qt looks for its plugins and translations beside the program, where the portable layout puts
# them, instead of in the folder it was built for.
file(WRITE "${STAGE_DIR}/qt.conf" "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
file(COPY "${QT_TRANSLATION}" DESTINATION "${STAGE_DIR}/translations")

# The licences: the program's, Qt's (its libraries, its translations), the MinGW-w64 runtime's and
# the face's, each as its source ships it.
configure_file("${SOURCE_DIR}/LICENSE" "${STAGE_DIR}/licenses/hirelings.txt" COPYONLY)
# Debian's copyright file of the Qt source names the licence of every file, the bundled libraries
# (FreeType, HarfBuzz, libpng, zlib, PCRE2, …) included; the texts come with the source.
configure_file("${QT_PREFIX}/licenses/debian-copyright" "${STAGE_DIR}/licenses/qt/copyright.txt" COPYONLY)
file(GLOB qt_licence_texts "${QT_PREFIX}/licenses/*.txt")
list(FILTER qt_licence_texts EXCLUDE REGEX "Commercial")
if(NOT qt_licence_texts)
  message(FATAL_ERROR "Qt's licence texts are missing from ${QT_PREFIX}/licenses")
endif()
file(COPY ${qt_licence_texts} DESTINATION "${STAGE_DIR}/licenses/qt")
set(package_copyrights
  "qt-translations.txt=/usr/share/doc/qt6-translations-l10n/copyright"
  "gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright"
  "mingw-w64-winpthreads.txt=/usr/share/doc/mingw-w64-common/copyright"
  "pt-sans.txt=/usr/share/doc/fonts-paratype/copyright")
foreach(entry IN LISTS package_copyrights)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 target)
  list(GET pair 1 source)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: the licence of a shipped part cannot be included")
  endif()
  configure_file("${source}" "${STAGE_DIR}/licenses/${target}" COPYONLY)
endforeach()
