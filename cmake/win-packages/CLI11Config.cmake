# CLI11's headers for the Windows build; see cmake/windows.cmake.
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${QV_WIN_INCLUDE})
endif()
set(CLI11_FOUND TRUE)
