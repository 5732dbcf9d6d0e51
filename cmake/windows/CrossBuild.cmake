# The Windows build, cross-built on Linux: the build-time tools come from a host build, and every
# test program runs under Wine in a prefix of the build's own.

# The packet writer runs while the program is built, so it must be a program of the build
# machine; scripts/dev.sh windows builds it first.
set(HIRELINGS_HOST_PACKETWRITER "" CACHE FILEPATH "The packet writer, built for the build machine")
if(NOT EXISTS "${HIRELINGS_HOST_PACKETWRITER}")
  message(FATAL_ERROR "A cross build needs HIRELINGS_HOST_PACKETWRITER, the packet writer built "
                      "for the build machine (scripts/dev.sh windows builds it)")
endif()

# Where the programs find their DLLs under Wine: Qt's, and the MinGW runtime's (libstdc++,
# libgcc_s, libwinpthread), each where the compiler knows it.
get_filename_component(HIRELINGS_QT_BIN_DIR "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" ABSOLUTE)
set(HIRELINGS_MINGW_RUNTIME_DLLS)
set(HIRELINGS_MINGW_RUNTIME_DIRS)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Not found, the compiler prints the name alone.
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    # libwinpthread sits with the MinGW-w64 libraries, which the compiler does not search for DLLs.
    set(dll_path "${CMAKE_FIND_ROOT_PATH}/lib/${dll}")
  endif()
  if(NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The MinGW runtime library ${dll} was not found")
  endif()
  get_filename_component(dll_path "${dll_path}" REALPATH)
  get_filename_component(dll_dir "${dll_path}" DIRECTORY)
  list(APPEND HIRELINGS_MINGW_RUNTIME_DLLS "${dll_path}")
  list(APPEND HIRELINGS_MINGW_RUNTIME_DIRS "${dll_dir}")
endforeach()
list(REMOVE_DUPLICATES HIRELINGS_MINGW_RUNTIME_DIRS)

find_program(HIRELINGS_WINE wine REQUIRED)
find_program(HIRELINGS_WINESERVER NAMES wineserver
  PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine NO_DEFAULT_PATH)
find_program(HIRELINGS_WINESERVER wineserver REQUIRED)

# The build's programs stand in one folder (Qt's project setup puts them there, beside the DLLs
# they need on Windows). Qt finds its plugins in the Windows Qt's folder and its Russian
# translation where Debian installs it, the same file the packages ship.
file(WRITE ${PROJECT_BINARY_DIR}/qt.conf
  "[Paths]\nPrefix = Z:${QT6_INSTALL_PREFIX}\nTranslations = Z:/usr/share/qt6/translations\n")
# The offscreen platform's font database reads a folder of fonts: the faces the program carries.
set(HIRELINGS_WINE_FONT_DIR ${PROJECT_BINARY_DIR}/ui/fonts)

# Every test of the build shares one Wine prefix; made once, by the first test.
set(HIRELINGS_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
string(JOIN ":" HIRELINGS_WINE_DLL_DIRS ${HIRELINGS_QT_BIN_DIR} ${HIRELINGS_MINGW_RUNTIME_DIRS})
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run.sh
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
set(HIRELINGS_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run.sh)
# add_test() puts it in front of every program of this build.
set(CMAKE_CROSSCOMPILING_EMULATOR ${HIRELINGS_WINE_RUN})

add_test(NAME windows_wine_prefix COMMAND ${HIRELINGS_WINE_RUN} --make-prefix)
set_tests_properties(windows_wine_prefix PROPERTIES
  FIXTURES_SETUP wine_prefix LABELS "unit;windows" TIMEOUT 300)

# hirelings_run_under_wine(<test>...): the tests need the prefix made.
function(hirelings_run_under_wine)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix)
endfunction()

# hirelings_add_wine_window_test(<test> <target> [LABELS …] [ENVIRONMENT …]): a QtTest suite on
# Qt's Windows platform, whose windows Wine draws on a private X server. It runs alone, with a
# Wine server of its own bound to that X server, in the end-to-end tests' prefix.
find_program(HIRELINGS_XVFB_RUN xvfb-run)
function(hirelings_add_wine_window_test name target)
  cmake_parse_arguments(ARG "" "" "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT HIRELINGS_XVFB_RUN)
    message(WARNING "xvfb-run not found: ${name} is not registered")
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${HIRELINGS_XVFB_RUN} --auto-servernum --server-args=-screen\ 0\ 1280x1024x24
            ${HIRELINGS_WINE_RUN} $<TARGET_FILE:${target}> -o -,tap)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=windows;HIRELINGS_WINE_PREFIX=${PROJECT_BINARY_DIR}/wine-prefix-e2e;HIRELINGS_WINE_OWN_SERVER=1;${ARG_ENVIRONMENT}"
    LABELS "unit;${ARG_LABELS}" TIMEOUT 300 RUN_SERIAL TRUE FIXTURES_REQUIRED wine_prefix_e2e)
endfunction()
