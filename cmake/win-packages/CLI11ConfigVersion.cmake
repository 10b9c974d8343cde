include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
qv_header_version(/usr/include/CLI/Version.hpp "#define CLI11_VERSION \"([0-9.]+)\"")
