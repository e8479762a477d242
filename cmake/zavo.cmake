# Shared build helpers.

# The data core's list has no Qt Widgets header. The full list keeps its order
# (a reordered list is a new precompiled header for every target).
set(ZAVO_CORE_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QVariant>
  <QtCore/QFuture> <QtCore/QPromise> <QtCore/QTimer> <QtCore/QDebug> <QtCore/QDateTime>
  <QtGui/QColor> <QtNetwork/QNetworkReply>
  <optional> <string> <vector> <memory> <functional>)
set(ZAVO_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QVariant>
  <QtCore/QFuture> <QtCore/QPromise> <QtCore/QTimer> <QtCore/QDebug> <QtCore/QDateTime>
  <QtGui/QColor> <QtWidgets/QWidget> <QtNetwork/QNetworkReply>
  <optional> <string> <vector> <memory> <functional>)

# The codecs, the codec kit and the service sources include no widget header:
# loading the widget-sized precompiled header costs each of them more (about
# 6 s of CPU) than parsing the few Qt headers they use.
function(zavo_skip_pch_for_data_sources)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "(_codecs\\.cpp|/models/json/[^/]+\\.cpp|/services/.+\\.cpp)$")
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# A folder configured with -DCMAKE_UNITY_BUILD=OFF compiles every source
# alone, the check that each builds with its own includes and means the same
# whatever the units group it with.
if(DEFINED CMAKE_UNITY_BUILD AND NOT CMAKE_UNITY_BUILD)
  set(ZAVO_UNITY_BUILD OFF)
else()
  set(ZAVO_UNITY_BUILD ON)
endif()

# zavo_unity_buckets(<target> [SOURCES_PER_UNIT <n>] <source>...)
# Compiles the target's sources several to a unit. Each source goes to the
# unit its path hashes to, among a number of units that only grows by
# doubling (the power of two nearest to one unit per n sources, eight unless
# told), so adding or removing a source rebuilds its own unit only, instead
# of shifting every later unit as plain batching in name order does.
function(zavo_unity_buckets target)
  cmake_parse_arguments(ARG "" "SOURCES_PER_UNIT" "" ${ARGN})
  if(NOT ARG_SOURCES_PER_UNIT)
    set(ARG_SOURCES_PER_UNIT 8)
  endif()
  set(sources ${ARG_UNPARSED_ARGUMENTS})
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx|cc)$")
  list(LENGTH sources count)
  # The power of two nearest to count / n (by ratio): 2 b^2 < (count / n)^2 doubles.
  set(buckets 1)
  math(EXPR doubled "2 * ${ARG_SOURCES_PER_UNIT} * ${ARG_SOURCES_PER_UNIT} * ${buckets} * ${buckets}")
  math(EXPR squared "${count} * ${count}")
  while(doubled LESS squared)
    math(EXPR buckets "${buckets} * 2")
    math(EXPR doubled "2 * ${ARG_SOURCES_PER_UNIT} * ${ARG_SOURCES_PER_UNIT} * ${buckets} * ${buckets}")
  endwhile()
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    string(MD5 digest "${relative}")
    string(SUBSTRING "${digest}" 0 6 prefix)
    math(EXPR bucket "0x${prefix} % ${buckets}")
    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "u${bucket}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${ZAVO_UNITY_BUILD} UNITY_BUILD_MODE GROUP)
endfunction()

# Test code is compiled for the compiler's speed, not its own: most of a test
# unit's time went to optimising and describing code that runs once. The code
# under test keeps the build type's flags.
set(ZAVO_TEST_CODE_OPTIONS $<IF:$<CONFIG:Check>,-O0,-O1> -g0)

# The Check build keeps the optimiser for the code whose speed the tests hold
# to a bar: the local server (it starts in under a second with the demo folder
# and answers the loads of the load tests) and the data core (decoding large
# answers). Both are mostly JSON, which is slow unoptimised.
#
# In the optimised builds the same two libraries take the optimiser level of
# ZAVO_HOT_CODE_OPTIMISATION, chosen by measurement (docs/build_budget.md);
# the pages and the kit keep the build type's -O2.
set(ZAVO_HOT_CODE_OPTIMISATION "-O2" CACHE STRING
    "Optimiser level of the data core and the local server in the optimised builds")
function(zavo_hot_code_level target)
  if(NOT ZAVO_HOT_CODE_OPTIMISATION STREQUAL "-O2")
    target_compile_options(${target} PRIVATE
      $<$<CONFIG:Release,RelWithDebInfo>:${ZAVO_HOT_CODE_OPTIMISATION}>)
  endif()
endfunction()
function(zavo_optimise_in_check target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Check>:-O2>)
  zavo_hot_code_level(${target})
endfunction()

# The figures come from the optimised build, which compiles a benchmark as
# the libraries it times (its own unoptimised copy of a header template, JSON
# or a container, would otherwise be the one its process runs). The Check
# build only builds them, and runs a few for their arguments: unoptimised,
# they cost that build 40 % less.
function(zavo_bench_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Check>:-O0>)
  zavo_hot_code_level(${target})
endfunction()

# The libraries linked into the shared library the host loads: hidden names
# need no dynamic symbol, no lookup and no relocation by name at load (the
# library exports its entry with Q_DECL_EXPORT), and one section per function
# and per datum lets the linker drop what nothing calls.
function(zavo_library_code target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()

function(zavo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# zavo_add_test_area(<area> LABELS <label>... LIBS <lib>...)
# One GoogleTest executable per folder under tests/, every *.cpp in it.
function(zavo_add_test_area area)
  cmake_parse_arguments(ARG "OPTIMISED" "" "LABELS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${area})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE zavo_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_OPTIMISED)
    # An area that runs optimised code in its own process: the linker keeps
    # the first copy of each inline function it meets, the test code's, so
    # unoptimised test code would slow the code under test with it (JSON
    # above all). Optimised, it needs a precompiled header of its own options.
    target_precompile_headers(${target} PRIVATE ${ZAVO_PCH_HEADERS} <gtest/gtest.h>)
    target_compile_options(${target} PRIVATE -O1 -g0)
  else()
    # Every area includes the same headers first: it reuses the support
    # library's precompiled header instead of building its own copy.
    target_precompile_headers(${target} REUSE_FROM zavo_test_support)
    target_compile_options(${target} PRIVATE ${ZAVO_TEST_CODE_OPTIONS})
  endif()
  # Test sources are small next to the Qt, GoogleTest and JSON headers they
  # parse: compiled thirty-two to a unit, an area builds in a fraction of the
  # time. File-local names must not repeat between the files of an area: a
  # constant of an earlier file's unnamed namespace would hide the one a later
  # file takes from a using-directive.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${ZAVO_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 32)
  zavo_warnings(${target})
  zavo_register_test_suites(${area} ${target} "${ARG_LABELS}")
endfunction()

# zavo_register_test_suites(<area> <target> <labels>)
# One CTest test per GoogleTest suite of the target, named "<area>.<suite>":
# the executable lists its suites after each link, and CTest reads that list
# through an include file when it starts.
set(ZAVO_TEST_SUITES_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/test_suites.cmake.in)
# The suites that took longest in the last measured runs (a minute or more of
# wall time on two cores), by "<area>.<suite>".
set(ZAVO_LONGEST_SUITES "^(integration[.](WindowKeyboardWalkTest|PagesAndLanguages/PageFitWalk|SaleSupplyInputWalk|ScreensLanguagesThemes/PageLookWalk|ProductSheetWalk|SessionTeardownTest|CustomerSheetWalk|SaleEditorPage|ArrivalEditorPage)|server[.](HostileQueryTest|ServerProcessTest|DocumentListSearchesTest)|fuzz[.]Decoders/Fuzz)$")
set(ZAVO_LIST_TEST_SUITES ${CMAKE_CURRENT_LIST_DIR}/list_test_suites.cmake)
function(zavo_register_test_suites area target labels)
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DOUT=${suites_file}
            -P ${ZAVO_LIST_TEST_SUITES}
    COMMENT "Listing the test suites of ${target}"
    VERBATIM)
  set(executable "$<TARGET_FILE:${target}>")
  set(server "$<TARGET_FILE:zavo_local_server>")
  set(homes ${CMAKE_CURRENT_BINARY_DIR}/homes/${area})
  # Suites that drive the local server or the program run longest: CTest
  # starts them first when it has no timings of an earlier run, the longest
  # of all before them, so that none of them is left running alone at the end
  # on a machine of two cores.
  if(area MATCHES "^(integration|server|fuzz)$")
    set(cost 50)
  else()
    set(cost 1)
  endif()
  set(long_suites "${ZAVO_LONGEST_SUITES}")
  set(timeout 600)
  configure_file(${ZAVO_TEST_SUITES_TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest.cmake.in @ONLY)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest.cmake
       INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest.cmake.in)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest.cmake)
endfunction()

# Source folders read at run time, in one generated header (see the header).
configure_file(${CMAKE_CURRENT_LIST_DIR}/source_paths.h.in ${CMAKE_BINARY_DIR}/generated/zavo_source_paths.h @ONLY)
add_library(zavo_source_paths INTERFACE)
target_include_directories(zavo_source_paths INTERFACE ${CMAKE_BINARY_DIR}/generated)

# Qt Test for simulated keys and mouse, without the absolute folders its
# package puts on every compile line (QFINDTESTDATA is not used here).
add_library(zavo_qt_test INTERFACE)
target_link_libraries(zavo_qt_test INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Core)
target_include_directories(zavo_qt_test INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(zavo_qt_test INTERFACE QT_TESTLIB_LIB)

# Header-only code both the client and the local server compile.
add_library(zavo_shared INTERFACE)
target_include_directories(zavo_shared INTERFACE ${CMAKE_SOURCE_DIR}/common)
target_link_libraries(zavo_shared INTERFACE Boost::headers)
include(${CMAKE_CURRENT_LIST_DIR}/member_check_tests.cmake)

# ZAVO_SANITIZE=address,undefined builds every target under those sanitizers
# (in a build folder of its own: scripts/test --sanitize uses build-asan/,
# scripts/fuzz build-fuzz/). A report ends the program, so that a test
# meeting one fails.
set(ZAVO_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(ZAVO_SANITIZE)
  add_compile_options(-fsanitize=${ZAVO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZAVO_SANITIZE})
  # The reports name their frames through the symbolizer of the compiler's own
  # version (an older one beside it may fail to read the newer line tables);
  # without one, LeakSanitizer's suppressions by function name match nothing.
  string(REGEX MATCH "^[0-9]+" compiler_major "${CMAKE_CXX_COMPILER_VERSION}")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    find_program(ZAVO_SANITIZER_SYMBOLIZER
      NAMES llvm-symbolizer-${compiler_major} llvm-symbolizer
      HINTS /usr/lib/llvm-${compiler_major}/bin NO_DEFAULT_PATH)
  endif()
  find_program(ZAVO_SANITIZER_SYMBOLIZER NAMES llvm-symbolizer)
  if(ZAVO_SANITIZER_SYMBOLIZER)
    set(symbolizer ":external_symbolizer_path=${ZAVO_SANITIZER_SYMBOLIZER}")
  else()
    message(WARNING "No llvm-symbolizer: sanitizer reports will name no function "
                    "(scripts/setup installs it)")
    set(symbolizer "")
  endif()
  set(ZAVO_SANITIZER_OPTIONS
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1${symbolizer}"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0${symbolizer}"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1${symbolizer}")
  # CTest reads this file before it starts a test: the tests, and the local
  # server and the application they start, inherit the options, and with
  # them the suppressions of reports that come from the system's libraries.
  # An option already in the environment is kept.
  list(JOIN ZAVO_SANITIZER_OPTIONS "\" \"" options_list)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake CONTENT [=[
foreach(option "@options_list@")
  string(REGEX MATCH "^[A-Z]+_OPTIONS" name "${option}")
  string(REGEX REPLACE "^[A-Z]+_OPTIONS=" "" value "${option}")
  if(NOT DEFINED ENV{${name}})
    set(ENV{${name}} "${value}")
  endif()
endforeach()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
    ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake)
  # The same for the programs run outside CTest (scripts/fuzz sources it).
  list(TRANSFORM ZAVO_SANITIZER_OPTIONS REPLACE "^([A-Z]+_OPTIONS)=(.*)$"
       "export \\1=\"\${\\1:-\\2}\"")
  list(JOIN ZAVO_SANITIZER_OPTIONS "\n" shell_lines)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer_environment.sh "${shell_lines}\n")
endif()
