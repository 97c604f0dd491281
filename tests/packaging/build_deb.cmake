# cmake -DCPACK=... -DBUILD_DIR=... -DOUT_DIR=... -DCONFIG=... -P build_deb.cmake
# Makes the Debian package of the build tree BUILD_DIR afresh in OUT_DIR, so that the tests
# never read a package left over from an earlier version or configuration.
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(
  COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -G DEB -C "${CONFIG}" -B "${OUT_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
