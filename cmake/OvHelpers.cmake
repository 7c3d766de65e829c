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
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()
