# Lays out the portable Windows program in STAGE_DIR: the program, the DLLs it loads (found from
# its imports, so nothing it does not load is shipped), the one platform plugin, Qt's Russian
# translation, qt.conf and the licences of everything shipped; every binary stripped.
# Run by the windows_stage target with -D for each variable below.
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

# The DLLs the program and the plugin import, searched where the build found them; what is not
# there is Windows' own (kernel32, user32, …).
set(dll_dirs "${QT_PREFIX}/bin")
foreach(dll IN LISTS MINGW_RUNTIME_DLLS)
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND dll_dirs "${dir}")
endforeach()
get_filename_component(program_name "${PROGRAM}" NAME)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${STAGE_DIR}/${program_name}"
  LIBRARIES "${STAGE_DIR}/platforms/qwindows.dll"
  DIRECTORIES ${dll_dirs}
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  RESOLVED_DEPENDENCIES_VAR shipped_dlls
  UNRESOLVED_DEPENDENCIES_VAR system_dlls
  CONFLICTING_DEPENDENCIES_PREFIX conflicting)
foreach(dll IN LISTS shipped_dlls)
  file(COPY "${dll}" DESTINATION "${STAGE_DIR}")
endforeach()
list(SORT system_dlls CASE INSENSITIVE)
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
