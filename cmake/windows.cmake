# The Windows build's dependencies, included by the top-level CMakeLists.txt
# when cross-compiling with cmake/mingw-w64.cmake.

# Header-only libraries reach the compiler through a folder of symlinks to
# their own directories, never through /usr/include as a whole.
set(QV_WIN_INCLUDE ${CMAKE_BINARY_DIR}/include-win)
file(MAKE_DIRECTORY ${QV_WIN_INCLUDE})
foreach(link nlohmann:nlohmann boost:boost CLI:CLI utf8.h:utf8cpp/utf8.h utf8:utf8cpp/utf8)
  string(REPLACE ":" ";" parts ${link})
  list(GET parts 0 name)
  list(GET parts 1 target)
  if(NOT EXISTS /usr/include/${target})
    message(FATAL_ERROR "/usr/include/${target} is missing: run scripts/install-deps")
  endif()
  if(NOT IS_SYMLINK ${QV_WIN_INCLUDE}/${name})
    file(CREATE_LINK /usr/include/${target} ${QV_WIN_INCLUDE}/${name} SYMBOLIC)
  endif()
endforeach()

# find_package() in the source folders finds these stand-ins for the Debian packages.
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG ON)
foreach(pkg Boost CLI11 nlohmann_json)
  set(${pkg}_DIR ${CMAKE_SOURCE_DIR}/cmake/win-packages CACHE PATH "" FORCE)
endforeach()

# Asio and Beast: Windows 10 API level, winsock.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)

# GoogleTest from its sources: Debian ships no mingw build of it.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(t gtest gtest_main gmock gmock_main)
  target_compile_options(${t} PRIVATE -w)
  if(NOT TARGET GTest::${t})
    add_library(GTest::${t} ALIAS ${t})
  endif()
endforeach()

# SQLite for the player store: the pinned amalgamation that scripts/fetch-sqlite
# brings, compiled in. Its sums are checked now and again before each build of it.
enable_language(C)
set(QV_SQLITE_DIR ${CMAKE_SOURCE_DIR}/.cache/sqlite)
set(QV_SQLITE_PINS ${CMAKE_SOURCE_DIR}/cmake/sqlite-amalgamation.txt)
execute_process(COMMAND ${CMAKE_COMMAND} -DPINS=${QV_SQLITE_PINS} -DDIR=${QV_SQLITE_DIR}
                        -P ${CMAKE_SOURCE_DIR}/cmake/sqlite-verify.cmake
                RESULT_VARIABLE sqlite_ok)
if(NOT sqlite_ok EQUAL 0)
  message(FATAL_ERROR "the SQLite amalgamation failed its check (above)")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sqlite-verified.stamp
  COMMAND ${CMAKE_COMMAND} -DPINS=${QV_SQLITE_PINS} -DDIR=${QV_SQLITE_DIR}
          -DSTAMP=${CMAKE_BINARY_DIR}/sqlite-verified.stamp
          -P ${CMAKE_SOURCE_DIR}/cmake/sqlite-verify.cmake
  DEPENDS ${QV_SQLITE_DIR}/sqlite3.c ${QV_SQLITE_DIR}/sqlite3.h ${QV_SQLITE_PINS}
  COMMENT "Checking the SQLite amalgamation's sha256")
add_custom_target(qv_sqlite_verified DEPENDS ${CMAKE_BINARY_DIR}/sqlite-verified.stamp)
add_library(qv_sqlite STATIC ${QV_SQLITE_DIR}/sqlite3.c)
add_dependencies(qv_sqlite qv_sqlite_verified)
target_include_directories(qv_sqlite SYSTEM PUBLIC ${QV_SQLITE_DIR})
# No extension loading: nothing of ours needs it. -w: SQLite's code, not ours to warn about.
target_compile_definitions(qv_sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
target_compile_options(qv_sqlite PRIVATE -w)

# Tests are listed when ctest runs them, so building needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# Every Windows program runs in the build's own Wine prefix.
# One program, not a list: GoogleTest's discovery takes the emulator as one path.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run @ONLY CONTENT
  "#!/bin/sh\nexec '@CMAKE_SOURCE_DIR@/scripts/windows-wine' '@CMAKE_BINARY_DIR@/wine' \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# Unit tests that start lcu-sim or programs through fork/exec and POSIX
# sockets (they link tests/support) stay on Linux; tests/windows covers their
# subjects under Wine instead.
set(QV_POSIX_ONLY_LIBS "qv_test_support")
set(QV_POSIX_ONLY_TEST_SOURCES credentials_test.cpp)
# setenv, unsetenv and pipe for the shared unit tests.
set(QV_TEST_FORCE_INCLUDE ${CMAKE_SOURCE_DIR}/tests/windows/posix_compat.h)

# Icon, version resource and manifest (asInvoker, per-monitor DPI aware) in
# each of the three programs, compiled by the toolchain's windres. Attached
# once every folder has defined its targets. Nothing is packed.
enable_language(RC)
set(QV_VERSION ${PROJECT_VERSION})
function(qv_windows_resources)
  set(QV_RC_DIR ${CMAKE_SOURCE_DIR}/packaging/windows)
  string(REPLACE "." "," QV_VERSION_COMMAS "${QV_VERSION},0")
  set(QV_VERSION_DOTTED "${QV_VERSION}.0")
  set(QV_MANIFEST ${CMAKE_BINARY_DIR}/resources/app.manifest)
  configure_file(${QV_RC_DIR}/app.manifest ${QV_MANIFEST} @ONLY)
  foreach(entry "Quorvane:Quorvane" "teammates:Quorvane teammates report" "server:Quorvane data service")
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 QV_EXE)
    list(GET parts 1 QV_DESCRIPTION)
    set(rc ${CMAKE_BINARY_DIR}/resources/${QV_EXE}.rc)
    configure_file(${QV_RC_DIR}/app.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} TARGET_DIRECTORY ${QV_EXE}
      PROPERTIES OBJECT_DEPENDS "${QV_RC_DIR}/quorvane.ico;${QV_MANIFEST}")
    target_sources(${QV_EXE} PRIVATE ${rc})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qv_windows_resources)
