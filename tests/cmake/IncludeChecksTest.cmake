# cmake -DSOURCE_DIR=<checkout> -P ModuleAreaCheckTest.cmake
# Builds throw-away module trees and runs the configure step's area check on each in a cmake of
# its own (the check stops with a fatal error): an area may include itself, modules/common/ and
# the layers below, and nothing of another area.
if(DEFINED CHECK_ROOT)
  include(${SOURCE_DIR}/cmake/QuilloryLayer.cmake)
  quillory_check_module_areas(${CHECK_ROOT})
  return()
endif()

set(scratch ${CMAKE_CURRENT_BINARY_DIR}/module-area-check)
set(failures 0)

# name, file under modules/, its include line, expected: ok or refused
function(area_case name file include expected)
  file(REMOVE_RECURSE ${scratch})
  file(WRITE ${scratch}/modules/${file} "#pragma once\n${include}\n#include <QString>\n")
  # A harmless neighbour, so a tree with more than the offending file is read.
  file(WRITE ${scratch}/modules/tasklists/list/ListThing.h "#include \"modules/common/inputs/Input.h\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DCHECK_ROOT=${scratch}/modules
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(expected STREQUAL "ok" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: refused, but is allowed:\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  elseif(expected STREQUAL "refused" AND (rc EQUAL 0 OR NOT err MATCHES "may not use"))
    message(SEND_ERROR "${name}: passed the check, but must be refused (rc ${rc}):\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  elseif(expected STREQUAL "refused" AND NOT err MATCHES "${file}")
    message(SEND_ERROR "${name}: refused without naming ${file}:\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  endif()
endfunction()

area_case(own_area       calendar/calendar/Thing.cpp    "#include \"modules/calendar/calendarPreview/Preview.h\""  ok)
area_case(common         home/search/Thing.cpp          "#include \"modules/common/rowactions/Actions.h\""       ok)
area_case(layer_below    editor/notes/Thing.h           "#include \"ui/views/UndoView.h\""                       ok)
area_case(spaced         settings/sort/Thing.cpp        "  #  include \"modules/settings/sort/Other.h\""         ok)
area_case(other_area     home/homeViewSelection/Thing.h "#include \"modules/settings/settings/Screen.h\""         refused)
area_case(other_spaced   tasklists/list/Thing.cpp       "  #  include  \"modules/editor/newTask/NewTask.h\""      refused)
area_case(common_to_area common/inputs/Thing.h          "#include \"modules/tasklists/core/TickPipeline.h\""     refused)

file(REMOVE_RECURSE ${scratch})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the module area check failed")
endif()
