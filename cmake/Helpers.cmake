# What every test runs with: no display or sound device, and the leak checker's suppressions. The leak checker
# leaves threads' TLS out of its roots: its walk of the dynamic TLS of the threads of the libraries we load read a
# bogus range now and then and crashed. Fewer roots can only add reports, never hide a leak; what the libraries
# keep only through their TLS is named in the suppressions.
set(MIPO_TEST_ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/Tests/lsan.supp:use_tls=0")

# mipo_library(NAME DIR ...): a static library made of every source below DIR.
function(mipo_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# mipo_test(NAME DIRS LIBS...): one GoogleTest binary of every test file below DIRS, a folder or a list of them.
function(mipo_test name dirs)
    set(patterns "")
    foreach(dir IN LISTS dirs)
        list(APPEND patterns ${dir}/*.cpp)
    endforeach()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    if(NOT found)
        return()
    endif()
    add_executable(${name} ${found} ${PROJECT_SOURCE_DIR}/Tests/Support/FrameEndListener.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} engine GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE MIPO_TEST_DATA="${PROJECT_SOURCE_DIR}/Tests/Data"
                                               MIPO_BUILD_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
        "${MIPO_TEST_ENVIRONMENT}")
endfunction()
include(GoogleTest)
