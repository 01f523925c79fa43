# Links every target of the tree to its compile settings (see tessaro_common_cfg and tessaro_program_cfg in the
# top CMakeLists.txt): the program's code under app/, engine/, host/ and plugins/ to tessaro_program_cfg,
# everything else (tests, benchmarks, tools) to tessaro_common_cfg. Applied after every target exists, so
# that a new folder or target needs nothing of its own. A target that already links one of the two (the
# precompiled-header anchors) keeps it. Included after cmake/precompiled_headers.cmake, whose target walk it uses.

function(tessaro_link_settings)
  _tessaro_collect_targets(${PROJECT_SOURCE_DIR} targets)  # from precompiled_headers.cmake
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if("tessaro_common_cfg" IN_LIST libs OR "tessaro_program_cfg" IN_LIST libs)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source_dir})
    if(rel MATCHES "^(app|engine|host|plugins)(/|$)")
      target_link_libraries(${target} PRIVATE tessaro_program_cfg)
    else()
      target_link_libraries(${target} PRIVATE tessaro_common_cfg)
    endif()
  endforeach()
endfunction()
