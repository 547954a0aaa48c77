# cmake -DSOURCE_DIR=<checkout> -P IncludeChecksTest.cmake
# Builds throw-away trees and runs one of the configure step's include checks on each in a cmake
# of its own (a check stops with a fatal error). Module areas: an area may include itself, the areas
# it links (modules_common and any other declared), the layers below, and nothing of another area;
# every folder of modules/ is a declared area. Kit floors: a sub-folder of platform/kit includes
# itself and the floors below it, never one above.
cmake_minimum_required(VERSION 3.25)  # the policies of the project, IN_LIST among them
if(DEFINED CHECK_ROOT)
  include(${SOURCE_DIR}/cmake/QuilloryLayer.cmake)
  if(CHECK STREQUAL "areas")
    # The areas as modules/CMakeLists.txt declares them, and one that links another.
    quillory_declare_module_area(modules_common ui)
    foreach(area tasklists editor home calendar settings)
      quillory_declare_module_area(modules_${area} modules_common)
    endforeach()
    quillory_declare_module_area(modules_reports modules_calendar)
    quillory_check_module_areas(${CHECK_ROOT}/modules)
  else()
    quillory_check_floors(${CHECK_ROOT} platform/kit application views text controls lists)
  endif()
  return()
endif()

set(scratch ${CMAKE_CURRENT_BINARY_DIR}/include-check)
set(failures 0)

# check, name, file under the tree, its include line, expected: ok or refused
function(check_case check name file include expected)
  file(REMOVE_RECURSE ${scratch})
  file(WRITE ${scratch}/${file} "#pragma once\n${include}\n#include <QString>\n")
  # A harmless neighbour, so a tree with more than the offending file is read.
  if(check STREQUAL "areas")
    file(WRITE ${scratch}/modules/tasklists/list/ListThing.h "#include \"modules/common/inputs/Input.h\"\n")
  else()
    file(WRITE ${scratch}/platform/kit/text/Thing.h "#include \"platform/kit/views/View.h\"\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DCHECK_ROOT=${scratch} -DCHECK=${check}
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(expected STREQUAL "ok" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: refused, but is allowed:\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  elseif(expected STREQUAL "refused" AND (rc EQUAL 0 OR NOT err MATCHES "may[ \t\n]+not[ \t\n]+use|lies[ \t\n]+in[ \t\n]+no[ \t\n]+floor|no[ \t\n]+module[ \t\n]+area"))
    message(SEND_ERROR "${name}: passed the check, but must be refused (rc ${rc}):\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  elseif(expected STREQUAL "refused" AND NOT err MATCHES "${file}")
    message(SEND_ERROR "${name}: refused without naming ${file}:\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  endif()
endfunction()

check_case(areas own_area       modules/calendar/calendar/Thing.cpp    "#include \"modules/calendar/calendarPreview/Preview.h\""  ok)
check_case(areas common         modules/home/search/Thing.cpp          "#include \"modules/common/rowactions/Actions.h\""       ok)
check_case(areas layer_below    modules/editor/notes/Thing.h           "#include \"ui/views/UndoView.h\""                       ok)
check_case(areas spaced         modules/settings/sort/Thing.cpp        "  #  include \"modules/settings/sort/Other.h\""         ok)
check_case(areas other_area     modules/home/homeViewSelection/Thing.h "#include \"modules/settings/settings/Screen.h\""         refused)
check_case(areas other_spaced   modules/tasklists/list/Thing.cpp       "  #  include  \"modules/editor/newTask/NewTask.h\""      refused)
check_case(areas common_to_area modules/common/inputs/Thing.h          "#include \"modules/tasklists/core/TickPipeline.h\""     refused)
check_case(areas linked_area    modules/reports/month/Thing.cpp        "#include \"modules/calendar/calendar/Month.h\""         ok)
check_case(areas linked_common  modules/reports/month/Thing.h          "#include \"modules/common/screens/Screen.h\""           ok)
check_case(areas unlinked_area  modules/reports/month/Thing.h          "#include \"modules/home/search/Search.h\""             refused)
check_case(areas no_area        modules/extras/more/Thing.cpp          "#include \"modules/common/screens/Screen.h\""           refused)

check_case(floors same_floor    platform/kit/views/Thing.cpp      "#include \"platform/kit/views/Image.h\""              ok)
check_case(floors floor_below   platform/kit/lists/Thing.cpp      "#include \"platform/kit/application/Screen.h\""       ok)
check_case(floors other_layer   platform/kit/application/Thing.h  "#include \"platform/dispatch/Queue.h\""               ok)
check_case(floors floor_above   platform/kit/views/Thing.cpp      "#include \"platform/kit/lists/TableView.h\""          refused)
check_case(floors one_above     platform/kit/text/Field.h         "#include \"platform/kit/controls/Control.h\""         refused)
check_case(floors above_spaced  platform/kit/application/Thing.h  "  #  include  \"platform/kit/views/View.h\""          refused)
check_case(floors no_floor      platform/kit/extras/Thing.cpp     "#include \"platform/kit/views/View.h\""               refused)

file(REMOVE_RECURSE ${scratch})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the include checks failed")
endif()
