# The Windows packages: a portable zip and a per-user installer, made from one staged folder.
#   cmake --build build-windows --target windows_packages
# writes hirelings-<version>-windows-x64.zip and hirelings-<version>-setup.exe in the build folder.
set(HIRELINGS_PACKAGE_NAME hirelings-${PROJECT_VERSION})
set(HIRELINGS_STAGE_DIR ${PROJECT_BINARY_DIR}/stage/${HIRELINGS_PACKAGE_NAME})
set(HIRELINGS_ZIP ${PROJECT_BINARY_DIR}/${HIRELINGS_PACKAGE_NAME}-windows-x64.zip)
set(HIRELINGS_INSTALLER ${PROJECT_BINARY_DIR}/${HIRELINGS_PACKAGE_NAME}-setup.exe)

# Qt's Russian translation of its own texts (buttons of message boxes, …) from Debian's
# qt6-translations-l10n, for the same Qt version as the one the program is built with.
set(HIRELINGS_QT_TRANSLATION /usr/share/qt6/translations/qtbase_ru.qm CACHE FILEPATH
  "Qt's Russian translation shipped with the Windows program")
if(NOT EXISTS ${HIRELINGS_QT_TRANSLATION})
  message(FATAL_ERROR "${HIRELINGS_QT_TRANSLATION} is missing: install qt6-translations-l10n")
endif()
get_filename_component(HIRELINGS_QT_PLUGINS_DIR "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}" ABSOLUTE)

# A list would be split into several arguments of the command.
string(REPLACE ";" "|" mingw_runtime_dlls "${HIRELINGS_MINGW_RUNTIME_DLLS}")
add_custom_target(windows_stage
  COMMAND ${CMAKE_COMMAND}
    -DSTAGE_DIR=${HIRELINGS_STAGE_DIR}
    -DPROGRAM=$<TARGET_FILE:hirelings>
    -DQT_PREFIX=${QT6_INSTALL_PREFIX}
    -DQT_PLUGINS_DIR=${HIRELINGS_QT_PLUGINS_DIR}
    -DQT_TRANSLATION=${HIRELINGS_QT_TRANSLATION}
    "-DMINGW_RUNTIME_DLLS=${mingw_runtime_dlls}"
    -DOBJDUMP=${CMAKE_OBJDUMP}
    -DSTRIP=${CMAKE_STRIP}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -P ${CMAKE_CURRENT_LIST_DIR}/Stage.cmake
  DEPENDS hirelings
  COMMENT "Laying out the portable program in ${HIRELINGS_STAGE_DIR}"
  VERBATIM)

find_program(HIRELINGS_ZIP_TOOL zip REQUIRED)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${HIRELINGS_ZIP}
  COMMAND ${HIRELINGS_ZIP_TOOL} -q -r -9 -X ${HIRELINGS_ZIP} ${HIRELINGS_PACKAGE_NAME}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/stage
  COMMENT "Packing ${HIRELINGS_ZIP}"
  VERBATIM)
add_dependencies(windows_zip windows_stage)

find_program(HIRELINGS_MAKENSIS makensis REQUIRED)
file(TO_NATIVE_PATH "${HIRELINGS_STAGE_DIR}" HIRELINGS_NSIS_STAGE_DIR)
set(HIRELINGS_NSIS_ICON ${PROJECT_SOURCE_DIR}/app/platform/hirelings.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/installer.nsi.in ${PROJECT_BINARY_DIR}/installer.nsi @ONLY)
add_custom_target(windows_installer
  COMMAND ${HIRELINGS_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${PROJECT_BINARY_DIR}/installer.nsi
  COMMENT "Making ${HIRELINGS_INSTALLER}"
  VERBATIM)
add_dependencies(windows_installer windows_stage)

add_custom_target(windows_packages)
add_dependencies(windows_packages windows_zip windows_installer)
