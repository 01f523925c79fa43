# The item-list readers; the fuzz build compiles the same list on its own.
set(TESSARO_IMPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/delimited_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_row.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unicode_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/capped_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/cell_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/expat_feed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/sheet_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/sheet_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/xml_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx/zip_archive.cpp
)
