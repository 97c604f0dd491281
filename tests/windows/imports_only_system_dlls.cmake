# cmake -DOBJDUMP=... -DPROGRAM=... -P imports_only_system_dlls.cmake
# Fails unless every DLL that PROGRAM imports is one that Windows itself has: a runtime DLL of
# the compiler's (libwinpthread-1.dll, libstdc++-6.dll, libgcc_s_seh-1.dll) or a library's
# own (SDL2.dll) would have to be shipped beside it, and without it the program does not start.
cmake_minimum_required(VERSION 3.25)
set(system_dlls
  advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
  setupapi.dll shell32.dll user32.dll version.dll winmm.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}"
                OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (${status})")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${PROGRAM}: not a Windows program?")
endif()
set(foreign "")
foreach(import IN LISTS imports)
  string(REGEX REPLACE "DLL Name: " "" dll "${import}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll_lower)
  if(NOT dll_lower IN_LIST system_dlls)
    list(APPEND foreign "${dll}")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that Windows does not have: ${foreign}")
endif()
