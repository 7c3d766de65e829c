# One library per folder under src/: every .cpp in the folder and in its rooms
# (subfolders) belongs to it, so adding a class means adding its two files and nothing else.
# Static by default; BUILD_SHARED_LIBS makes them shared (the test tree), so that every
# test and fuzz replay program carries only its own code and debug information.
# ROOMS_APART names rooms that are libraries of their own (see src/controls).
function(ov_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;ROOMS_APART" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(room ${ARG_ROOMS_APART})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${room}/")
    list(FILTER headers EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${room}/")
  endforeach()
  if(NOT sources)
    # A folder whose first class has not come yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  ov_precompile_headers(${name})
endfunction()

# One precompiled header for every library and test program, made by ov_common:
# the headers are the same and every target is compiled alike, so one copy
# serves (each copy is a file of a hundred and fifty megabytes in a sanitizer
# build).
function(ov_precompile_headers name)
  # A shared library's export macro would make its header differ from the others'; no code uses it.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  if(name STREQUAL "ov_common")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/common/Precompiled.h)
  else()
    target_precompile_headers(${name} REUSE_FROM ov_common)
  endif()
endfunction()

# The time ctest gives each case of a test executable, in seconds; the tests'
# limit of a wait for what will happen stands inside it (harness_tests checks).
set(OV_CASE_TIMEOUT 300)

# One GoogleTest executable per folder under tests/, run inside the test main's event loop.
function(ov_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Tests in the rooms include their folder's shared test headers by name.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ov_test_support ${ARG_LIBS})
  target_precompile_headers(${name} REUSE_FROM ov_common)
  # One variable only: the discovered tests' properties are a list, so a second
  # "A=B" would be read as a property name. The test main sets OV_SOURCE_DIR and
  # OV_RESOURCES itself when they are missing.
  # NO_PRETTY_VALUES: ctest names a case as gtest does (every suite names its
  # cases), so a name from ctest's results is a --gtest_filter as it stands.
  set_property(GLOBAL APPEND PROPERTY OV_TEST_PROGRAMS ${name})
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT ${OV_CASE_TIMEOUT})
endfunction()

# Writes to output, one a line and sorted, the outside libraries that the given
# targets link, directly or through the project's own libraries (the imported
# targets such as Qt6::Widgets and PkgConfig::PUGIXML, and plain library names),
# and those a folder declared it opens at run time (the global property
# OV_LOADED_LIBRARIES). The Legal Notices' test compares the page with this list.
function(ov_write_linked_libraries output)
  set(pending ${ARGN})
  set(seen "")
  set(found "")
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      # A plain library (dl) or a linker flag.
      if(NOT item MATCHES "^-|^\\$<")
        list(APPEND found ${item})
      endif()
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      list(APPEND found ${item})
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${item} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    foreach(list_ links interface)
      if(${list_})
        list(APPEND pending ${${list_}})
      endif()
    endforeach()
  endwhile()
  get_property(loaded GLOBAL PROPERTY OV_LOADED_LIBRARIES)
  list(APPEND found ${loaded})
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  list(JOIN found "\n" text)
  file(WRITE ${output} "${text}\n")
endfunction()

# Compiles every header under src/ on its own: one source per header that
# includes only it, with its library's usage requirements and without the
# precompiled header. A header that leans on what its includers or the
# precompiled header bring in then breaks the test tree's build, not the first
# program that includes it first (a benchmark, a fuzzer). Each library's
# headers are an object library of their own (<library>_headers), built with
# the rest; a header that no library lists stops the configuration.
function(ov_check_headers)
  set(dirs ${PROJECT_SOURCE_DIR}/src)
  set(targets "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND targets ${here})
    list(APPEND dirs ${subdirs})
  endwhile()
  set(owned "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(checks "")
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
      if(NOT source MATCHES "\\.h$" OR source IN_LIST owned)
        continue()
      endif()
      list(APPEND owned ${source})
      file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR}/src ${source})
      set(check ${PROJECT_BINARY_DIR}/header-check/${header}.cpp)
      # Written only when it changes, so that a new configuration rebuilds nothing.
      file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n" @ONLY)
      list(APPEND checks ${check})
    endforeach()
    if(checks)
      add_library(${target}_headers OBJECT ${checks})
      target_link_libraries(${target}_headers PRIVATE ${target})
      set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h)
  list(REMOVE_ITEM headers ${owned})
  if(headers)
    list(JOIN headers "\n  " text)
    message(FATAL_ERROR "Headers that no library lists, so nothing checks that they compile on their own:\n  ${text}")
  endif()
endfunction()
