# Checks the SQLite amalgamation against cmake/sqlite-amalgamation.txt; fails
# with a message naming the file and both sums. Run as a script:
#   cmake -DPINS=<sqlite-amalgamation.txt> -DDIR=<folder> [-DSTAMP=<file>] -P sqlite-verify.cmake
file(STRINGS ${PINS} pins REGEX "^[^#]")
foreach(line ${pins})
  string(REGEX MATCH "^([^ ]+) ([^ ]+)$" _ "${line}")
  set(pin_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
foreach(f sqlite3.c sqlite3.h)
  if(NOT EXISTS ${DIR}/${f})
    message(FATAL_ERROR "${DIR}/${f} is missing: run scripts/install-deps "
                        "(scripts/fetch-sqlite brings ${pin_package})")
  endif()
  file(SHA256 ${DIR}/${f} actual)
  if(NOT actual STREQUAL pin_${f})
    message(FATAL_ERROR "${DIR}/${f}: sha256 ${actual} is not the pinned ${pin_${f}} "
                        "(${PINS}); delete ${DIR} and run scripts/install-deps")
  endif()
endforeach()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
