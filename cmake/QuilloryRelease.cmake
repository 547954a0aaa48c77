# Release-type builds (the one `./quillory run` starts and the benchmarks'): none of the program's
# own code is visible outside the program, the calendar format's library is linked in, the
# program's own pointers are fixed up from a compact table and what nothing calls is left out, so
# a start finds, maps and binds less.
# The sanitized and fuzzing builds are left as they are.
set(QUILLORY_RELEASE_LINK OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT QUILLORY_SANITIZE AND NOT QUILLORY_FUZZ)
  set(QUILLORY_RELEASE_LINK ON)
endif()

if(QUILLORY_RELEASE_LINK)
  set(CMAKE_CXX_VISIBILITY_PRESET hidden)
  set(CMAKE_C_VISIBILITY_PRESET hidden)
  set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
  # Each function and datum in a section of its own, so the program's link drops what nothing
  # calls: a smaller program, less of it mapped at start.
  add_compile_options(-ffunction-sections -fdata-sections)
  # One shared library fewer at every start, and only the part the mirror uses.
  if(TARGET ical AND TARGET ical-static)
    get_target_property(ical_archive ical-static IMPORTED_LOCATION_NONE)
    if(ical_archive AND EXISTS "${ical_archive}")
      set_target_properties(ical PROPERTIES IMPORTED_LOCATION_NONE "${ical_archive}")
    endif()
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" QUILLORY_HAVE_PACKED_RELOCS)
endif()

# Called for the program itself once it is declared.
function(quillory_release_program target)
  if(QUILLORY_RELEASE_LINK AND QUILLORY_HAVE_PACKED_RELOCS)
    target_link_options(${target} PRIVATE "-Wl,-z,pack-relative-relocs")
  endif()
  if(QUILLORY_RELEASE_LINK)
    target_link_options(${target} PRIVATE "-Wl,--gc-sections")
  endif()
endfunction()
