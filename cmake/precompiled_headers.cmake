# Parsing Qt's headers took about four fifths of the compile time of every screen's source file, and the JSON
# library's and the test framework's most of the rest in the core and its tests. The common headers are parsed
# once per kind of target, not once per target: a precompiled header is only valid for the flags it was made
# with (position-independent code for libraries, executables' own kind, tessaro_program_cfg for the program's
# code, the sanitizers), so each kind has a small anchor target that makes it and every target of that kind
# reuses it. Applied after every target exists, so that a new folder needs nothing of its own.
#
# The tests' and the developer programs' sources are also compiled in batches (unity build): a test file is
# small next to the headers and templates it pulls in, so that batching them cuts the tests' compile time to
# about a third. Each test file therefore shares its batch's scope: helpers in an anonymous namespace need names
# of their own across the folder's files (a clash is a compile error that names both definitions). A file that
# cannot share a batch sets the source property SKIP_UNITY_BUILD_INCLUSION.

set(TESSARO_UNITY_BATCH_SIZE 0 CACHE STRING "Test sources per compiled batch (0: one batch per program)")
option(TESSARO_UNITY_TESTS "Compile the tests' sources in batches" ON)

function(_tessaro_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _tessaro_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_tessaro_links target pattern out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(found OFF)
  foreach(lib ${libs})
    if(lib MATCHES "${pattern}")
      set(found ON)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_tessaro_uses_qt target out)
  get_target_property(automoc ${target} AUTOMOC)
  _tessaro_links(${target} "^Qt6::|^tessaro_.*_ui$|^tessaro_engine|^tessaro_host|^tessaro_print|^tessaro_open_url"
                 links_qt)
  if(automoc OR links_qt)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

set(_tessaro_qt_headers <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPointer> <QPushButton>
    <QScrollArea> <QTimer> <QVBoxLayout> <QWidget>)
set(_tessaro_std_headers <functional> <map> <memory> <optional> <string> <vector>)

# The anchor of one kind: an object library over an empty source with that kind's flags and headers.
function(_tessaro_pch_anchor kind)
  set(anchor tessaro_pch_${kind})
  add_library(${anchor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  set(headers)
  if(kind MATCHES "qt")
    target_link_libraries(${anchor} PRIVATE Qt6::Widgets)
    list(APPEND headers ${_tessaro_qt_headers})
  endif()
  # A precompiled header holds only for the settings it was made with: the anchor takes its kind's.
  if(kind MATCHES "^app_")
    target_link_libraries(${anchor} PRIVATE tessaro_program_cfg)
  else()
    target_link_libraries(${anchor} PRIVATE tessaro_common_cfg)
  endif()
  if(kind MATCHES "json")
    target_link_libraries(${anchor} PRIVATE nlohmann_json::nlohmann_json)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  if(kind MATCHES "gtest")
    target_link_libraries(${anchor} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  # Libraries are compiled as position-independent code, executables as position-independent executables.
  if(kind MATCHES "_exe_")
    set_target_properties(${anchor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${anchor} PRIVATE -fPIE)
  endif()
  target_precompile_headers(${anchor} PRIVATE ${headers} ${_tessaro_std_headers})
endfunction()

function(tessaro_precompile_headers)
  _tessaro_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(anchors)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count EQUAL 0)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source_dir})
    string(REGEX MATCH "^[^/]*" top "${rel}")
    set(program_code OFF)
    if(top MATCHES "^(app|engine|host|plugins)$")
      set(program_code ON)
    endif()

    if(TESSARO_UNITY_TESTS AND top MATCHES "^(tests|bench)$" AND count GREATER 1)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSARO_UNITY_BATCH_SIZE})
      # Inside a batch every file counts as a header, so that GCC would take a test's own helper types for
      # types of a header; the warning means nothing there (a build without batches still gives it).
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
    endif()

    _tessaro_uses_qt(${target} uses_qt)
    _tessaro_links(${target} "^Qt6::Widgets$|^tessaro_.*_ui$|^tessaro_engine$|^tessaro_host_window$|^tessaro_print$"
                   uses_widgets)
    _tessaro_links(${target} "^tessaro_|^nlohmann_json|^large_school$|^crash_school$|^bench_kit$" uses_core)
    _tessaro_links(${target} "GTest|gtest" uses_gtest)
    if(type STREQUAL "EXECUTABLE")
      set(form exe)
    else()
      set(form lib)
    endif()
    # The kinds: the program's Qt code (libraries only: the one executable has one source), the core and its
    # helper libraries, the tests of the core, the Qt tests and developer programs, the core's developer programs.
    set(kind)
    if(uses_qt AND NOT uses_widgets)
      # Qt without its widgets: the shared header would not even be found.
    elseif(program_code)
      if(uses_qt AND form STREQUAL "lib")
        set(kind app_lib_qt_json)
      elseif(NOT uses_qt AND form STREQUAL "lib" AND (uses_core OR target STREQUAL "tessaro_core"))
        set(kind lib_json)
      endif()
    elseif(uses_qt)
      if(form STREQUAL "exe")
        set(kind test_exe_qt_json)
      endif()
    elseif(form STREQUAL "exe" AND uses_gtest AND uses_core)
      set(kind test_exe_json_gtest)
    elseif(form STREQUAL "exe" AND uses_core)
      set(kind dev_exe_json)
    elseif(form STREQUAL "lib" AND uses_core)
      set(kind lib_json)
    endif()
    if(NOT kind)
      continue()
    endif()
    if(NOT kind IN_LIST anchors)
      _tessaro_pch_anchor(${kind})
      list(APPEND anchors ${kind})
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM tessaro_pch_${kind})
  endforeach()
endfunction()
