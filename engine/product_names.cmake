# Writes product_names.h into <out_dir>: the names and version that the Windows version block and the data
# folder share. Used by the main build and by the cross build of the Windows layer.
function(tessaro_write_product_names out_dir)
  set(TESSARO_COMPANY_NAME "norvane")
  set(TESSARO_PRODUCT_NAME "Velmora")
  set(TESSARO_FILE_VERSION "1.0.2+3")
  set(TESSARO_VERSION_NUMBERS "1,0,2,3")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/product_names.h.in ${out_dir}/product_names.h @ONLY)
endfunction()
