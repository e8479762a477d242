# zavo_add_member_check_tests()
# Compiles tests/models/member_check/probe_models.cxx (syntax only) once as it
# is and once per way of leaving a member out of a description: the codec
# macros must refuse each of those, naming the model.
function(zavo_add_member_check_tests)
  set(source ${CMAKE_SOURCE_DIR}/tests/models/member_check/probe_models.cxx)
  set(flags -std=c++20 -fsyntax-only -fPIC
      -I${CMAKE_SOURCE_DIR}/zavo_client_lib/src
      "-I$<JOIN:$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
      "-I$<JOIN:$<TARGET_PROPERTY:Boost::headers,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
      "-I$<JOIN:$<TARGET_PROPERTY:nlohmann_json::nlohmann_json,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")

  add_test(NAME member_check.described COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${source} COMMAND_EXPAND_LISTS)
  set_tests_properties(member_check.described PROPERTIES LABELS models)

  # case | defines | what the compiler must say
  set(cases
      "undescribed|PROBE_UNDESCRIBED|zavo::ProbePlain \\(or one of its bases\\) has a member missing"
      "undescribed_in_derived|PROBE_UNDESCRIBED_IN_DERIVED|zavo::ProbeDerived \\(or one of its bases\\) has a member missing"
      "undescribed_in_base|PROBE_UNDESCRIBED_IN_BASE|zavo::ProbeBase \\(or one of its bases\\) has a member missing"
      "local_unnamed|PROBE_LOCAL_UNNAMED|zavo::ProbeWithLocal \\(or one of its bases\\) has a member missing"
      "not_aggregate|PROBE_NOT_AGGREGATE|zavo::ProbeCounted is not an aggregate")
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 define)
    list(GET fields 2 expected)
    add_test(NAME member_check.${name} COMMAND ${CMAKE_CXX_COMPILER} ${flags} -D${define} ${source} COMMAND_EXPAND_LISTS)
    # The expected message implies a failed compilation; any other output fails the test.
    set_tests_properties(member_check.${name} PROPERTIES LABELS models PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()

  add_test(NAME member_check.uncounted_opt_out
           COMMAND ${CMAKE_CXX_COMPILER} ${flags} -DPROBE_NOT_AGGREGATE -DPROBE_UNCOUNTED ${source} COMMAND_EXPAND_LISTS)
  set_tests_properties(member_check.uncounted_opt_out PROPERTIES LABELS models)
endfunction()
