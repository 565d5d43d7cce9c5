# Installs the build into a fresh prefix outside the build tree, checks the layout and the desktop entry,
# then, with the build tree's generated data moved out of reach, runs the installed program.
# -DBUILD_DIR=  the build tree   -DGENERATED= its generated-assets folder ("" when it makes none)
# -DVALIDATE=   desktop-file-validate

string(RANDOM LENGTH 8 suffix)
set(prefix "/tmp/ginrummy-install-${suffix}")
file(REMOVE_RECURSE "${prefix}")
set(failures "")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(expected bin/ginrummy share/ginrummy/Levels/MainStageScene.json
    share/ginrummy/Settings/Trellis/MyTrellisConfigPopups.json share/ginrummy/Prefabs/Trellis/Popups/DialogChooseGameType.json
    share/applications/ginrummy.desktop share/doc/ginrummy/LICENSES.md)
if(GENERATED)
    list(APPEND expected share/ginrummy/Sprites/UI/logo.png share/ginrummy/Sounds/sfx_click.wav
         share/ginrummy/Font/ARLRDBD.ttf share/icons/hicolor/256x256/apps/ginrummy.png)
endif()
foreach(file IN LISTS expected)
    if(NOT EXISTS "${prefix}/${file}")
        string(APPEND failures "missing ${file}\n")
    endif()
endforeach()
if(EXISTS "${prefix}/share/ginrummy/.generated-assets")
    string(APPEND failures "the generator's marker file was installed\n")
endif()

execute_process(COMMAND "${VALIDATE}" "${prefix}/share/applications/ginrummy.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT "${output}${error}" STREQUAL "")
    string(APPEND failures "desktop-file-validate: ${output}${error}\n")
endif()

# The build tree's art away: the installed program must use its own copy.
if(GENERATED AND EXISTS "${GENERATED}")
    file(RENAME "${GENERATED}" "${GENERATED}.away")
endif()
execute_process(COMMAND "${prefix}/bin/ginrummy" analyze 8D 8C 8S AD 2D 3D 5H 8H 9H TH
                RESULT_VARIABLE analyzeStatus OUTPUT_VARIABLE analyzeOutput ERROR_VARIABLE analyzeError)
execute_process(COMMAND "${prefix}/bin/ginrummy" --headless --seconds 0.5 --data-dir "${prefix}/data"
                RESULT_VARIABLE runStatus OUTPUT_VARIABLE runOutput ERROR_VARIABLE runError)
if(GENERATED AND EXISTS "${GENERATED}.away")
    file(RENAME "${GENERATED}.away" "${GENERATED}")
endif()

if(NOT analyzeStatus EQUAL 0 OR NOT analyzeOutput MATCHES "^\\{\"checkPoint\":5,")
    string(APPEND failures "installed analyze: status ${analyzeStatus}: ${analyzeOutput}${analyzeError}\n")
endif()
if(NOT runStatus EQUAL 0 OR NOT runOutput MATCHES "Ran 30 headless frames")
    string(APPEND failures "installed headless start: status ${runStatus}: ${runOutput}${runError}\n")
endif()
string(FIND "${runOutput}" "Assets: ${prefix}/share/ginrummy\n" readsItsOwn)
if(readsItsOwn EQUAL -1)
    string(APPEND failures "the installed program reads other data: ${runOutput}\n")
endif()
# Without generated art (the sanitizer build) every missing picture is rightly warned about. The info
# lines (the main menu starting the remote configuration) are no warnings.
string(REGEX REPLACE "info: [^\n]*\n" "" runWarnings "${runError}")
if(GENERATED AND NOT "${runWarnings}" STREQUAL "")
    string(APPEND failures "the installed program warned: ${runWarnings}\n")
endif()

file(REMOVE_RECURSE "${prefix}")
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "installed, validated and ran from ${prefix}")
