# kw_layer(NAME deps... [DIRS d...] [EXCLUDE file...]): a library of src/<dirs>/**/*.cpp that
# links only the layers it names, which must lie below it.
#
# Normally a static library. With KW_LAYER_LINK_CHECK every layer is a shared object linked with
# --no-undefined against only its own dependencies instead: a static archive can still pick up
# a symbol of a higher layer by accident when the program is linked, but a shared object that
# calls upward does not link at all.
# A layer with no sources yet is an interface library, so the tree builds at every stage.
function(kw_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE" ${ARGN})
  if(NOT L_DIRS)
    set(L_DIRS ${name})
  endif()
  set(srcs)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  foreach(x ${L_EXCLUDE})
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/src/${x})
  endforeach()
  if(srcs)
    if(KW_LAYER_LINK_CHECK)
      add_library(kw_${name} SHARED ${srcs})
      target_link_options(kw_${name} PRIVATE -Wl,--no-undefined)
    else()
      add_library(kw_${name} STATIC ${srcs})
    endif()
    target_include_directories(kw_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kw_${name} PUBLIC ${L_UNPARSED_ARGUMENTS})
  else()
    add_library(kw_${name} INTERFACE)
    target_include_directories(kw_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kw_${name} INTERFACE ${L_UNPARSED_ARGUMENTS})
  endif()
endfunction()
