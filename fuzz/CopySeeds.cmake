# Fills each target's corpus folder with the real data files of the game and the hand-made seeds, at build
# time, so the corpora follow the asset tree. Files are named by their path ("Prefabs_UI_Card.json").
# cmake -DSOURCE_DIR=... -DCORPUS_DIR=... -P CopySeeds.cmake
function(copy_seeds corpus base)
    file(MAKE_DIRECTORY "${CORPUS_DIR}/${corpus}")
    foreach(pattern IN LISTS ARGN)
        file(GLOB_RECURSE files RELATIVE "${base}" "${base}/${pattern}")
        foreach(file IN LISTS files)
            string(REPLACE "/" "_" name "${file}")
            file(COPY_FILE "${base}/${file}" "${CORPUS_DIR}/${corpus}/${name}" ONLY_IF_DIFFERENT)
        endforeach()
    endforeach()
endfunction()

set(assets "${SOURCE_DIR}/assets")
set(seeds "${SOURCE_DIR}/fuzz/seeds")
copy_seeds(records "${assets}" "Json/*.json" "Settings/*.json")
copy_seeds(records "${seeds}/records" "*")
copy_seeds(templates "${assets}" "Prefabs/*.json" "Levels/*.json")
copy_seeds(templates "${seeds}/templates" "*")
copy_seeds(preferences "${seeds}/preferences" "*")
