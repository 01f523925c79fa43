# The application library app.so (the same name on Windows): the core and the screens, loaded by the engine from
# the data folder beside the host program. It exports its entry and nothing else, so that it unloads cleanly.
function(tessaro_app_library target output_dir)
  set(TESSARO_APP_EXPORTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell/ui/app_exports.map)
  add_library(${target} SHARED ${ARGN})
  target_link_libraries(${target} PRIVATE tessaro_engine_api Qt6::Widgets)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    RUNTIME_OUTPUT_DIRECTORY ${output_dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    SUFFIX ".so"
    LINK_DEPENDS ${TESSARO_APP_EXPORTS})
  if(NOT WIN32)
    target_link_options(${target} PRIVATE -Wl,--version-script=${TESSARO_APP_EXPORTS} -Wl,--exclude-libs,ALL
                        -Wl,--no-undefined)
  endif()
endfunction()

tessaro_app_library(app ${PROJECT_BINARY_DIR}/bundle/data
  shell/ui/app_entry.cpp
)
set_target_properties(app PROPERTIES OUTPUT_NAME app)
target_link_libraries(app PRIVATE tessaro_core)
foreach(lib tessaro_shell_ui tessaro_documents_ui tessaro_catalogue_ui tessaro_school_ui tessaro_students_ui tessaro_counter_ui)
  if(TARGET ${lib})
    target_link_libraries(app PRIVATE ${lib})
  endif()
endforeach()
