# cmake -DCPACK=... -DBUILD_DIR=... -DOUT_DIR=... -DCONFIG=... [-DGENERATOR=ZIP] -P build_package.cmake
# Makes the package of the build tree BUILD_DIR afresh in OUT_DIR (a Debian package unless
# GENERATOR says otherwise), so that the tests never read a package left over from an earlier
# version or configuration.
if(NOT GENERATOR)
  set(GENERATOR DEB)
endif()
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(
  COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -G ${GENERATOR} -C "${CONFIG}" -B "${OUT_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
