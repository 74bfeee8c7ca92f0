# hv_library(<target> [LIBS ...] [PKG ...])
# A static library made of every .cpp in the calling folder (not its subfolders).
# Its include root is the project root, so headers are included as "platform/foundation/RunLoop.h".
function(hv_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;PKG" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A folder with headers only (or none yet) still gives a target others can link to.
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} ${scope} ${ARG_LIBS} Threads::Threads)
  foreach(pkg ${ARG_PKG})
    string(MAKE_C_IDENTIFIER ${pkg} id)
    if(NOT TARGET PkgConfig::HVPKG_${id})
      pkg_check_modules(HVPKG_${id} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${target} ${scope} PkgConfig::HVPKG_${id})
  endforeach()
endfunction()

# hv_test(<target> LABEL <label> [LIBS ...])
# A GoogleTest executable made of every .cpp in the calling folder; every test carries the label.
function(hv_test target)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} hv_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable per property: a list would be split on its way through the discovery script.
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "HV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "HV_BINARY_DIR=set:${PROJECT_BINARY_DIR}")
endfunction()
