# Memory stays flat over a long run in one process: autoplay plays at least ROUNDS rounds and reports its
# resident size after the first 50 and at the end, which may differ by less than 5 MB. The resident size
# under the sanitizers means nothing: CMakeLists adds this to the default build only.
# Called as: cmake -DGINRUMMY=<program> -DROUNDS=<rounds> [-DWORK=<folder>] -P Soak.cmake
# GINRUMMY_LONG_SOAK=1 in the environment makes it the full soak of 1000 rounds.
if(DEFINED ENV{GINRUMMY_LONG_SOAK} AND "$ENV{GINRUMMY_LONG_SOAK}" STREQUAL "1")
    set(ROUNDS 1000)
endif()
if(NOT ROUNDS)
    set(ROUNDS 150)
endif()
set(limitKb 5120)

execute_process(COMMAND "${GINRUMMY}" autoplay --min-rounds ${ROUNDS} --seed 7 --json
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "autoplay ended with ${result}:\n${err}")
endif()
string(REGEX MATCH "[^\n]*\"rss_after_50_rounds_kb\"[^\n]*" summary "${out}")
if(NOT summary)
    message(FATAL_ERROR "autoplay printed no summary with the resident sizes:\n${out}")
endif()
string(JSON rounds GET "${summary}" rounds)
string(JSON early GET "${summary}" rss_after_50_rounds_kb)
string(JSON late GET "${summary}" rss_at_end_kb)
if(rounds LESS ROUNDS)
    message(FATAL_ERROR "autoplay played ${rounds} rounds, not at least ${ROUNDS}")
endif()
math(EXPR grown "${late} - ${early}")
message(STATUS "${rounds} rounds: ${early} KB resident after 50, ${late} KB at the end (${grown} KB more)")
if(grown GREATER_EQUAL limitKb)
    message(FATAL_ERROR "the resident set grew by ${grown} KB after the first 50 rounds (at most ${limitKb} KB)")
endif()
