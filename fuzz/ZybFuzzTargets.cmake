# The fuzz targets as plain functions: linked by the libFuzzer programs of the fuzz build
# and by the corpus replay of the test suite.
file(GLOB _zyb_fuzz_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp"
     "${CMAKE_SOURCE_DIR}/fuzz/targets/*.h")
add_library(zybfuzztargets STATIC ${_zyb_fuzz_sources})
target_include_directories(zybfuzztargets PUBLIC ${CMAKE_SOURCE_DIR}/fuzz/targets)
target_link_libraries(zybfuzztargets PUBLIC zybcore)
