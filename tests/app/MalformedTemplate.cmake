# Runs the program headless on a copy of the game's data whose first screen's template (the loading screen) is damaged in every way
# a hand edit can damage it: the program must report each part, skip it, and run to the end.
# Called as: cmake -DGINRUMMY=<program> -DASSETS=<assets folder> -DWORK=<scratch folder> -P MalformedTemplate.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")

set(table "${WORK}/assets/Prefabs/Trellis/Scenes/LoadingScene.json")
file(READ "${table}" original)
string(LENGTH "\"children\": [" openLength)
string(FIND "${original}" "\"children\": [" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the loading screen's template has no children to damage")
endif()
math(EXPR at "${at} + ${openLength}")
string(SUBSTRING "${original}" 0 ${at} head)
string(SUBSTRING "${original}" ${at} -1 tail)

# Runs the program on the loading screen with `children` put first among its children; `status` must come back.
function(run_with children status)
    file(WRITE "${table}" "${head}${children}${tail}")
    execute_process(COMMAND "${GINRUMMY}" --headless --seconds 0.1 --assets "${WORK}/assets"
                            --data-dir "${WORK}/data"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result STREQUAL "${status}")
        message(FATAL_ERROR "ginrummy ended with ${result}, not ${status}:\n${err}")
    endif()
    foreach(expected IN LISTS ARGN)
        string(FIND "${err}${out}" "${expected}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "ginrummy did not say \"${expected}\":\n${err}")
        endif()
    endforeach()
endfunction()

# Each malformed part is reported and skipped; the screen is built and the program runs to the end.
run_with("5, {\"name\": 7}, {\"name\": \"Broken\", \"components\": [5, {\"type\": 7}, \
{\"type\": \"Text\", \"alignment\": 99, \"fontSize\": 1e12}]}," 0
    "Child 0 of \"LoadingScene\" is not an object; it is skipped (in \"Prefabs/Trellis/Scenes/LoadingScene\")"
    "Property \"name\" of \"GameObject\" has the wrong type"
    "Component entry 0 of \"Broken\" is not an object"
    "Component entry 1 of \"Broken\" has a \"type\" that is not a string"
    "Field \"alignment\" of Text is out of range: 99"
    "Field \"fontSize\" of Text is out of range: 1000000000000.0"
    "Ran ")

# Children nested 20,000 deep overflowed the stack; now the screen is refused with one message, and the
# program says it cannot show it and ends with status 1 (broken data, not a mistyped command).
string(REPEAT "{\"children\": [" 20000 deepOpen)
string(REPEAT "]}" 20000 deepClose)
run_with("${deepOpen}${deepClose}," 1
    "The template \"Prefabs/Trellis/Scenes/LoadingScene\" is nested deeper than 512 levels; nothing of it is built"
    "the first screen")
