# The game's libraries in their layer order, read from cmake/layers.txt (also read by
# tools/layer_check, which fails the tests on an include against the order).
#
# throwline_layers(TABLE)
#   For each row "<library> <folder> [<uses>...]" whose folder has no CMakeLists.txt of its
#   own: builds the folder's *.cpp (less the folders of later, nested rows) into static
#   library <library>, linked PUBLIC to exactly the libraries it uses, and its *_test.cpp
#   files into <library>_tests. A folder with its own CMakeLists.txt (the runner, the tools)
#   builds itself and reads its uses from THROWLINE_USES_<library>. Rows named in
#   THROWLINE_SKIP_LIBRARIES (a back end switched off) are not built.
#   <library>_test_support carries <library> with the test servers (<library>_testing) of it
#   and of everything it uses; <library>_tests links it, and so may a folder of its own.
function(throwline_layers table)
  file(STRINGS ${table} rows)
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "#.*" "" row "${row}")
    string(STRIP "${row}" row)
    if(row STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${row}")
    list(POP_FRONT words name folder)
    string(REGEX REPLACE "/+$" "" folder "${folder}")
    list(APPEND names ${name})
    set(folder_${name} ${folder})
    set(uses_${name} ${words})
    set(THROWLINE_USES_${name} ${words} PARENT_SCOPE)
  endforeach()

  foreach(name IN LISTS names)
    set(folder ${folder_${name}})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt OR name IN_LIST THROWLINE_SKIP_LIBRARIES)
      continue()
    endif()
    # Folders of other rows inside this one belong to those rows.
    set(nested "")
    foreach(other IN LISTS names)
      if(NOT other STREQUAL name AND folder_${other} MATCHES "^${folder}/")
        list(APPEND nested ${folder_${other}})
      endif()
    endforeach()
    throwline_module(${name} ${folder} EXCLUDE ${nested})
    if(NOT TARGET ${name})
      # Headers only, or nothing yet: it still carries what it uses.
      add_library(${name} INTERFACE)
      target_link_libraries(${name} INTERFACE ${uses_${name}})
    else()
      target_link_libraries(${name} PUBLIC ${uses_${name}})
    endif()
    add_library(${name}_test_support INTERFACE)
    target_link_libraries(${name}_test_support INTERFACE ${name})
    if(TARGET ${name}_testing)
      target_link_libraries(${name}_test_support INTERFACE ${name}_testing)
    endif()
    foreach(use IN LISTS uses_${name})
      if(TARGET ${use}_test_support)
        target_link_libraries(${name}_test_support INTERFACE ${use}_test_support)
        # A test server built on one below it (the chat server on the HTTP server's
        # certificate) links after it, whatever order a program lists them in.
        if(TARGET ${name}_testing)
          target_link_libraries(${name}_testing PUBLIC ${use}_test_support)
        endif()
      endif()
    endforeach()
    if(TARGET ${name}_tests)
      target_link_libraries(${name}_tests PRIVATE ${name}_test_support)
    endif()
  endforeach()
endfunction()
