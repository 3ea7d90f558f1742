# The Windows program velkora.exe: the shell, the Win32 folders (ui/) of the
# subsystems, the portable core and the resource script; and the test driver
# that works the program's windows under Wine.
enable_language(RC)

set(VK_WIN_DEFINES WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0501 NOMINMAX STRICT)
# One self-contained .exe: no compiler run-time DLLs beside it.
set(VK_WIN_LINK -static -static-libgcc -static-libstdc++)
target_compile_definitions(velkora_core PRIVATE ${VK_WIN_DEFINES})

file(GLOB VK_SHELL_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/shell/*.cpp ${CMAKE_SOURCE_DIR}/src/*/ui/*.cpp)
file(GLOB VK_RESOURCE_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.h ${CMAKE_SOURCE_DIR}/resources/ids/*.h ${CMAKE_SOURCE_DIR}/resources/dialogs/*.rc)
file(GLOB VK_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/pictures/*)
file(GLOB VK_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/data/*.bin)

set(VK_RC ${CMAKE_SOURCE_DIR}/resources/velkora.rc)
set_source_files_properties(${VK_RC} PROPERTIES
  OBJECT_DEPENDS "${VK_GEN}/strings.rc;${VK_GEN}/dialog_texts.h;${VK_RESOURCE_HEADERS};${VK_PICTURES};${VK_DATA_FILES}")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 1252")

add_executable(velkora WIN32 ${VK_SHELL_SOURCES} ${VK_RC})
add_dependencies(velkora velkora_core)
target_include_directories(velkora PRIVATE
  ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/pictures
  ${CMAKE_SOURCE_DIR}/resources/data ${VK_GEN})
target_compile_definitions(velkora PRIVATE ${VK_WIN_DEFINES})
target_compile_options(velkora PRIVATE ${VK_WERROR})
target_link_libraries(velkora PRIVATE velkora_core comctl32 comdlg32 shell32 ole32 gdi32 user32 kernel32)
target_link_options(velkora PRIVATE ${VK_WIN_LINK})

# The GUI test driver (tests/gui): a console program that runs under the
# same Wine server as the program it drives.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/gui/driver.cpp)
  file(GLOB VK_DRIVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gui/*.cpp)
  add_executable(velkora-driver ${VK_DRIVER_SOURCES})
  target_include_directories(velkora-driver PRIVATE ${CMAKE_SOURCE_DIR}/resources ${VK_GEN} ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(velkora-driver PRIVATE ${VK_WIN_DEFINES})
  target_compile_options(velkora-driver PRIVATE ${VK_WERROR})
  target_link_libraries(velkora-driver PRIVATE velkora_core comctl32 gdi32 user32 kernel32)
  target_link_options(velkora-driver PRIVATE ${VK_WIN_LINK})
  add_dependencies(velkora-driver velkora)
endif()
