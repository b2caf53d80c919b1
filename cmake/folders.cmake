# The files under <root>/<folder> that match one of the patterns. Subfolders belong to their
# parent, except those of form/, which are libraries of their own.
function(vanto_glob out root folder)
  list(TRANSFORM ARGN PREPEND ${root}/${folder}/ OUTPUT_VARIABLE patterns)
  if(folder STREQUAL "form")
    file(GLOB files CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# vanto_folder(<folder> [USES <folder>...] [LINKS <library>...])
#
# Makes src/<folder> the library vanto_<folder>. A Bison grammar x.yy gives x.cpp and x.h, included
# as "<folder>/x.h"; a re2c lexer x.re gives x.cpp.
function(vanto_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS")
  set(root ${PROJECT_SOURCE_DIR}/src)
  set(generated ${PROJECT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${generated}/${folder})

  vanto_glob(sources ${root} ${folder} *.cpp)
  list(REMOVE_ITEM sources ${root}/driver/main.cpp)

  vanto_glob(grammars ${root} ${folder} *.yy)
  foreach(grammar IN LISTS grammars)
    cmake_path(GET grammar STEM stem)
    set(out ${generated}/${folder}/${stem})
    add_custom_command(
      OUTPUT ${out}.cpp ${out}.h
      COMMAND ${BISON_EXECUTABLE} --header=${out}.h -o ${out}.cpp ${grammar}
      DEPENDS ${grammar})
    list(APPEND sources ${out}.cpp ${out}.h)
  endforeach()

  vanto_glob(lexers ${root} ${folder} *.re)
  foreach(lexer IN LISTS lexers)
    cmake_path(GET lexer STEM stem)
    set(out ${generated}/${folder}/${stem}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${RE2C} -W --no-generation-date -o ${out} ${lexer}
      DEPENDS ${lexer})
    list(APPEND sources ${out})
  endforeach()

  string(REPLACE "/" "_" target vanto_${folder})
  string(REPLACE "/" "_" used "${arg_USES}")
  list(TRANSFORM used PREPEND vanto_)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root} ${generated})
  target_link_libraries(${target} ${scope} ${used} ${arg_LINKS})
  set_property(GLOBAL APPEND PROPERTY VANTO_FOLDERS ${folder})
endfunction()
