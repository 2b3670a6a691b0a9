# quorlane_add_area(<area> [DEPS <targets>...] [EXCLUDE <files>...])
# Builds the static library quorlane_<area> from every .cpp below the calling folder.
function(quorlane_add_area area)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/quorlane_${area}_empty.cpp)
    file(WRITE ${stub} "// ${area} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(quorlane_${area} STATIC ${sources})
  target_include_directories(quorlane_${area} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quorlane_${area} PUBLIC ${ARG_DEPS})
endfunction()

# quorlane_add_test_area(<area> [DEPS <targets>...])
# One GoogleTest executable per area from tests/<area>/*_test.cpp; each test is its own CTest case.
function(quorlane_add_test_area area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(quorlane_${area}_tests ${sources})
  target_include_directories(quorlane_${area}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(quorlane_${area}_tests PRIVATE ${ARG_DEPS} quorlane_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(quorlane_${area}_tests
    DISCOVERY_MODE PRE_TEST
    # *Peer.* cases act only as the second process of a multi-process test.
    TEST_FILTER "-*Peer.*"
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 ENVIRONMENT "QUORLANE_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
