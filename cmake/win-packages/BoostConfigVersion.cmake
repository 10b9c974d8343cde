include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
qv_header_version(/usr/include/boost/version.hpp "#define BOOST_LIB_VERSION \"([0-9_]+)\"")
