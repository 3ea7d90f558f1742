# Turns each data file resources/data/*.bin into a C++ array, so
# that the portable core carries the same bytes the Windows program has as
# RCDATA resources. The files themselves come from generator scripts kept in
# tools/ (see resources/data/README.md).
function(vk_embed_resources target)
  file(GLOB VK_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/data/*.bin)
  set(out ${CMAKE_BINARY_DIR}/gen/embedded_data.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/embed_data.py --out ${out} ${VK_DATA_FILES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/embed_data.py ${VK_DATA_FILES}
    COMMENT "Embedding data files")
  target_sources(${target} PRIVATE ${out})
endfunction()
