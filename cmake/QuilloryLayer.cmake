# One static library per layer, built from every source under its folder.
# A layer links only the layers named in DEPS (and what they link); an include of
# a layer that is not reachable that way fails the configure step.

set(QUILLORY_LAYER_PREFIXES "")   # folder prefix -> target, in the order declared

function(_quillory_reachable target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_property(deps GLOBAL PROPERTY QUILLORY_DEPS_${t})
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(quillory_check_includes target)
  get_property(dirs GLOBAL PROPERTY QUILLORY_LAYER_DIRS)
  _quillory_reachable(${target} allowed)
  get_property(files GLOBAL PROPERTY QUILLORY_FILES_${target})
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(l ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${l}")
      foreach(pair ${dirs})
        string(REPLACE "=" ";" kv ${pair})
        list(GET kv 0 prefix)
        list(GET kv 1 owner)
        string(LENGTH "${prefix}/" plen)
        string(SUBSTRING "${inc}" 0 ${plen} head)
        if(head STREQUAL "${prefix}/" AND NOT owner IN_LIST allowed)
          message(FATAL_ERROR "${f} includes ${inc}, from layer ${owner}, which ${target} may not use")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

function(quillory_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPS;QT;LIBS;EXCLUDE" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUILLORY_LAYER_DIRS "${L_DIR}=${name}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${L_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/${L_DIR}/*.h)
  # Files of the folder that are not the layer's (a program's main.cpp), relative to DIR.
  foreach(x ${L_EXCLUDE})
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/${L_DIR}/${x})
  endforeach()
  set(existing "")
  foreach(d ${L_DEPS})
    if(TARGET ${d})
      list(APPEND existing ${d})
    endif()
  endforeach()
  # A layer with no code yet stands as an interface target, so the layers above still link.
  list(FILTER srcs EXCLUDE REGEX "/CMakeLists.txt$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    # Qt's headers dominate the build: the first library of each kind parses the common ones, the
    # later ones reuse its result (their flags match; their extra -D macros are not read by it).
    if("Widgets" IN_LIST L_QT OR "Gui" IN_LIST L_QT)
      set(pch Widgets)
    else()
      set(pch Core)
    endif()
    get_property(owner GLOBAL PROPERTY QUILLORY_PCH_OWNER_${pch})
    if(owner)
      target_precompile_headers(${name} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${pch}.h)
      set_property(GLOBAL PROPERTY QUILLORY_PCH_OWNER_${pch} ${name})
    endif()
    set(qt "")
    foreach(c ${L_QT})
      list(APPEND qt Qt6::${c})
    endforeach()
    target_link_libraries(${name} PUBLIC ${existing} ${qt} ${L_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${existing} ${L_LIBS})
  endif()
  set_property(GLOBAL PROPERTY QUILLORY_DEPS_${name} ${L_DEPS})
  set_property(GLOBAL PROPERTY QUILLORY_FILES_${name} ${srcs})
  set_property(GLOBAL APPEND PROPERTY QUILLORY_LAYERS ${name})
endfunction()

# Run after every layer is declared.
function(quillory_check_all_layers)
  get_property(layers GLOBAL PROPERTY QUILLORY_LAYERS)
  foreach(l ${layers})
    quillory_check_includes(${l})
  endforeach()
endfunction()

# A target that only gathers layers, for what uses them all (the composition layer, the tests).
function(quillory_layer_group name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${L_DEPS})
  set_property(GLOBAL PROPERTY QUILLORY_DEPS_${name} ${L_DEPS})
endfunction()

# The areas of modules/ as quillory_check_module_areas reads them: modules_<area> and the
# libraries it links. Declared without a target by the include checks' own test.
function(quillory_declare_module_area name)
  set_property(GLOBAL APPEND PROPERTY QUILLORY_MODULE_AREAS ${name})
  set_property(GLOBAL PROPERTY QUILLORY_DEPS_${name} ${ARGN})
endfunction()

# A module area's library (arguments as quillory_layer). Where the tests are built, a program links
# the whole library with only what it declares, so a call into an area it does not link fails to
# link even where the include check cannot see the include (a relative path, a declaration of
# its own).
function(quillory_module_area name)
  cmake_parse_arguments(L "" "DIR" "DEPS;QT;LIBS;EXCLUDE" ${ARGN})
  quillory_layer(${name} ${ARGN})
  quillory_declare_module_area(${name} ${L_DEPS})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    # As many batches as the areas made as one library: each area's last would be part-filled.
    set_target_properties(${name} PROPERTIES QUILLORY_UNITY_BATCH 12)
  endif()
  if(QUILLORY_TESTS AND type STREQUAL "STATIC_LIBRARY")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/link-checks/main.cpp
         CONTENT "// Links one library whole with what it declares: its calls must all resolve there.\nint main() { return 0; }\n")
    add_executable(${name}_link_check ${PROJECT_BINARY_DIR}/link-checks/main.cpp)
    set_target_properties(${name}_link_check PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  endif()
endfunction()

# modules/<area>/ may include its own area and the areas its library links (modules_common is
# under every area), as well as the layers below; every folder of modules/ is a declared area.
function(quillory_check_module_areas modules_dir)
  get_property(areas GLOBAL PROPERTY QUILLORY_MODULE_AREAS)
  file(GLOB_RECURSE files ${modules_dir}/*.cpp ${modules_dir}/*.h)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${modules_dir} ${f})
    string(REGEX REPLACE "/.*" "" area "${rel}")
    if(area STREQUAL rel)
      continue()  # a file directly in modules/ belongs to no area
    endif()
    if(NOT "modules_${area}" IN_LIST areas)
      message(FATAL_ERROR "${f} lies in modules/${area}/, which is no module area: declare modules_${area} "
                          "in modules/CMakeLists.txt")
    endif()
    _quillory_reachable(modules_${area} allowed)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"modules/")
    foreach(l ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"modules/([^/\"]+)/.*" "\\1" other "${l}")
      if(NOT "modules_${other}" IN_LIST allowed)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${l}")
        message(FATAL_ERROR "${f} includes ${inc}, from the module area ${other}, which the area ${area} "
                            "may not use: move what both use to modules/common/, or have modules_${area} "
                            "link modules_${other}")
      endif()
    endforeach()
  endforeach()
endfunction()

# The sub-folders of `prefix` (under `root`) are floors, bottom first in ARGN: a file includes
# its own floor and the ones below it, never one above, and every sub-folder is a floor. They
# are one library, so only this check keeps them apart.
function(quillory_check_floors root prefix)
  set(floors ${ARGN})
  file(GLOB_RECURSE files ${root}/${prefix}/*.cpp ${root}/${prefix}/*.h)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${root}/${prefix} ${f})
    string(REGEX REPLACE "/.*" "" floor "${rel}")
    list(FIND floors "${floor}" here)
    if(floor STREQUAL rel OR here EQUAL -1)
      string(JOIN ", " named ${floors})
      message(FATAL_ERROR "${f} lies in no floor of ${prefix}: put it in one of ${named}, or name its folder "
                          "among them")
    endif()
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${prefix}/")
    foreach(l ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${l}")
      string(REGEX REPLACE "^${prefix}/([^/]+)/.*" "\\1" other "${inc}")
      list(FIND floors "${other}" there)
      if(there GREATER here)
        message(FATAL_ERROR "${f} includes ${inc}, from the floor ${other}, which the floor ${floor} below it "
                            "may not use: move what both use down, or have the floor above hand it down")
      endif()
    endforeach()
  endforeach()
endfunction()
