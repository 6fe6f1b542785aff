# Helpers shared by the feature folders.
#
# A feature folder (economy/, progression/, engage/, farm/, save/, ui/) holds both game
# models and their views side by side. brightmill_feature() sorts its sources by the
# naming convention of the game: files whose class name ends in Window, View, Panel,
# Proxy, Ctrl or UI are views (brightmill_views); every other source is model code
# (brightmill_model), which must build without the renderer.
function(brightmill_feature dir)
  cmake_parse_arguments(F "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(F_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${F_EXCLUDE}")
  endif()
  foreach(src IN LISTS srcs)
    get_filename_component(stem ${src} NAME_WE)
    if(stem MATCHES "(Window|View|Views|Panel|Proxy|Ctrl|UI|Art|Templates)$")
      target_sources(brightmill_views PRIVATE ${src})
    else()
      target_sources(brightmill_model PRIVATE ${src})
    endif()
  endforeach()
endfunction()

# Test executables: one per layer, sources globbed from tests/<layer>/.
function(brightmill_test name)
  cmake_parse_arguments(T "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS T_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE BRIGHTMILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The tests keep what the game makes for itself in the build folder, not in the user's cache.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "BRIGHTMILL_ASSETS=${PROJECT_SOURCE_DIR}/assets;XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-cache")
endfunction()
