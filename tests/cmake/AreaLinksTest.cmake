# cmake -DSOURCE_DIR=<checkout> [-DCXX=<compiler>] [-DLAUNCHER=ccache] -P AreaLinksTest.cmake
# Builds a throw-away project of two module areas with the project's own layer functions: a call
# from one into the other links only where the first area links the second. The include check
# refuses a plain include across; a relative one it cannot read, and the area's link check is
# what fails.
cmake_minimum_required(VERSION 3.25)
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/area-links)
set(failures 0)

# name, how home includes editor's header, what home links, expected: builds, refused or unlinked
function(link_case name include home_deps expected)
  file(REMOVE_RECURSE ${scratch})
  file(WRITE ${scratch}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(AreaLinks CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
set(QUILLORY_TESTS ON)
find_package(Qt6 REQUIRED COMPONENTS Core)
include(${SOURCE_DIR}/cmake/QuilloryLayer.cmake)
quillory_module_area(modules_common DIR modules/common QT Core)
quillory_module_area(modules_editor DIR modules/editor DEPS modules_common QT Core)
quillory_module_area(modules_home   DIR modules/home   DEPS ${home_deps} QT Core)
quillory_check_all_layers()
quillory_check_module_areas(\${PROJECT_SOURCE_DIR}/modules)
")
  file(COPY ${SOURCE_DIR}/cmake/pch DESTINATION ${scratch}/cmake)  # the layers' precompiled headers
  file(WRITE ${scratch}/modules/common/base/Base.h "#pragma once\nint base();\n")
  file(WRITE ${scratch}/modules/common/base/Base.cpp "#include \"modules/common/base/Base.h\"\nint base() { return 1; }\n")
  file(WRITE ${scratch}/modules/editor/notes/Notes.h "#pragma once\nint notesCount();\n")
  file(WRITE ${scratch}/modules/editor/notes/Notes.cpp
       "#include \"modules/editor/notes/Notes.h\"\n#include \"modules/common/base/Base.h\"\nint notesCount() { return base() + 1; }\n")
  file(WRITE ${scratch}/modules/home/search/Search.cpp
       "${include}\n#include \"modules/common/base/Base.h\"\nint searchCount() { return notesCount() + base(); }\n")
  set(compiler "")
  if(CXX)
    set(compiler -DCMAKE_CXX_COMPILER=${CXX})
  endif()
  if(LAUNCHER)
    list(APPEND compiler -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${scratch} -B ${scratch}/build -G Ninja ${compiler}
                  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(built 1)
  if(configured EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${scratch}/build RESULT_VARIABLE built OUTPUT_VARIABLE out
                    ERROR_VARIABLE err2)
    string(APPEND err "${err2}")
  endif()
  set(wrong "")
  if(expected STREQUAL "builds" AND NOT (configured EQUAL 0 AND built EQUAL 0))
    set(wrong "did not build")
  elseif(expected STREQUAL "refused" AND (configured EQUAL 0 OR NOT err MATCHES "may[ \t\n]+not[ \t\n]+use"))
    set(wrong "was not refused at configure time")
  elseif(expected STREQUAL "unlinked" AND (NOT configured EQUAL 0 OR built EQUAL 0
                                           OR NOT "${out}${err}" MATCHES "modules_home_link_check"
                                           OR NOT "${out}${err}" MATCHES "notesCount"))
    set(wrong "did not fail to link modules_home_link_check on notesCount")
  endif()
  if(wrong)
    message(SEND_ERROR "${name}: ${wrong} (configure ${configured}, build ${built}):\n${out}\n${err}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  else()
    message(STATUS "ok ${name}")
  endif()
endfunction()

link_case(linked_area     "#include \"modules/editor/notes/Notes.h\""  "modules_common;modules_editor" builds)
link_case(include_refused "#include \"modules/editor/notes/Notes.h\""  "modules_common"                refused)
link_case(link_fails      "#include \"../../editor/notes/Notes.h\""    "modules_common"                unlinked)
link_case(no_include      "int notesCount();"                          "modules_common"                unlinked)

file(REMOVE_RECURSE ${scratch})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the area links failed")
endif()
