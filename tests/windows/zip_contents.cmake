# cmake -DCPACK=... -DOBJDUMP=... -DBUILD_DIR=... -DOUT_DIR=... -DCONFIG=... -DVERSION=...
#       -P zip_contents.cmake
# Makes the ZIP a Windows user gets (cpack -G ZIP, as the README says) afresh in OUT_DIR,
# unpacks it and checks what is in it: the player, with its icon, version and manifest, and
# the licences of what is linked into it; nothing else.
cmake_minimum_required(VERSION 3.25)
set(GENERATOR ZIP)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/build_package.cmake)
set(top tovan-${VERSION}-win64)
set(zip "${OUT_DIR}/${top}.zip")
if(NOT EXISTS "${zip}")
  message(FATAL_ERROR "cpack made no ${zip}")
endif()
file(MAKE_DIRECTORY "${OUT_DIR}/unpacked")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}"
                WORKING_DIRECTORY "${OUT_DIR}/unpacked" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${OUT_DIR}/unpacked" "${OUT_DIR}/unpacked/*")
list(SORT files)
set(expected
  ${top}/licenses/libjpeg-turbo.copyright
  ${top}/licenses/libsdl2.copyright
  ${top}/licenses/mingw-w64.copyright
  ${top}/tovan.exe)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the ZIP holds\n  ${files}\nexpected\n  ${expected}")
endif()

# Each licence file is the one of its library: a word only that licence has.
foreach(pair "libsdl2.copyright=Sam Lantinga" "libjpeg-turbo.copyright=Independent JPEG Group"
             "mingw-w64.copyright=winpthreads")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 words)
  file(READ "${OUT_DIR}/unpacked/${top}/licenses/${name}" text)
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "licenses/${name} does not mention \"${words}\"")
  endif()
endforeach()

# The player's resources, by type: 3 icon, 14 icon group, 16 version, 24 manifest.
set(player "${OUT_DIR}/unpacked/${top}/tovan.exe")
execute_process(COMMAND "${OBJDUMP}" -p "${player}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed (${status})")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+   Entry: ID: 0x0000[0-9a-f][0-9a-f]" types "${headers}")
string(REGEX REPLACE "\n[0-9a-f]+   Entry: ID: " "" types "${types}")
foreach(type 0x000003 0x00000e 0x000010 0x000018)
  if(NOT type IN_LIST types)
    message(FATAL_ERROR "tovan.exe has no resource of type ${type} (it has: ${types})")
  endif()
endforeach()
# The manifest asks for per-monitor scaling, and the version is the project's (UTF-16).
file(READ "${player}" bytes HEX)
string(HEX "PerMonitorV2" dpi)
string(HEX "${VERSION}" version_ascii)
string(REGEX REPLACE "(..)" "\\100" version_utf16 "${version_ascii}")
foreach(what dpi version_utf16)
  string(FIND "${bytes}" "${${what}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "tovan.exe does not hold ${what}")
  endif()
endforeach()
