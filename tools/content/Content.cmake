# The content build: turns the sources under resources/ (and the picture generators under tools/art/)
# into the resource tree the game loads. One custom command per output file, so make and ninja build
# them in parallel and rebuild only what changed. docs/content.md describes the whole of it.
#
#   coral_content(SOURCE_DIR <resources> OUTPUT_DIR <built tree> GENERATOR_DIR <tools/art>)
#
# creates the target `content` (part of ALL).

find_program(CORAL_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(CORAL_SOX sox REQUIRED)
find_program(CORAL_LAME lame REQUIRED)
find_program(CORAL_ESPEAK espeak-ng REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CORAL_CONTENT_TOOLS ${CMAKE_CURRENT_LIST_DIR})

# Files in resources/ that describe the content instead of being part of it.
set(CORAL_CONTENT_IGNORED_NAMES CMakeLists.txt required.txt README.md)

# Pictures: rsvg-convert renders at the size the SVG declares, into <build>/content/whole/; the
# trimming tool then writes the picture the game loads: only what shows, with the whole picture's
# size and the parts worth drawing in a chunk of the PNG (engine/render/PictureTrim.h).
function(_coral_add_svg source output)
    get_filename_component(dir ${output} DIRECTORY)
    file(RELATIVE_PATH label ${CMAKE_BINARY_DIR} ${output})
    file(RELATIVE_PATH relative ${ARG_OUTPUT_DIR} ${output})
    set(whole ${CMAKE_CURRENT_BINARY_DIR}/whole/${relative})
    get_filename_component(whole_dir ${whole} DIRECTORY)
    add_custom_command(
        OUTPUT ${whole}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${whole_dir}
        COMMAND ${CORAL_RSVG_CONVERT} --format png --output ${whole}.part ${source}
        COMMAND ${CMAKE_COMMAND} -E rename ${whole}.part ${whole}
        DEPENDS ${source}
        COMMENT "Rendering ${label}"
        VERBATIM)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND $<TARGET_FILE:coral_trim_picture> ${whole} ${output}.part
        COMMAND ${CMAKE_COMMAND} -E rename ${output}.part ${output}
        DEPENDS ${whole} coral_trim_picture
        COMMENT "Trimming ${label}"
        VERBATIM)
endfunction()

function(_coral_add_sound tool source output)
    file(RELATIVE_PATH label ${CMAKE_BINARY_DIR} ${output})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${Python3_EXECUTABLE} ${CORAL_CONTENT_TOOLS}/${tool} ${source} ${output}
        DEPENDS ${source} ${CORAL_CONTENT_TOOLS}/${tool} ${CORAL_CONTENT_TOOLS}/audio.py
                ${CORAL_CONTENT_TOOLS}/recipe.py
        COMMENT "Making sound ${label}"
        VERBATIM)
endfunction()

function(_coral_add_copy source output)
    get_filename_component(dir ${output} DIRECTORY)
    file(RELATIVE_PATH label ${CMAKE_BINARY_DIR} ${output})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
        DEPENDS ${source}
        COMMENT "Copying ${label}"
        VERBATIM)
endfunction()

# Claims an output path for one source; two sources for one output are an error, not a race.
macro(_coral_claim relative source)
    string(MD5 _claim_key "${relative}")
    if(DEFINED _coral_claim_${_claim_key})
        message(FATAL_ERROR "Two sources make resources/${relative}:\n  ${_coral_claim_${_claim_key}}\n  ${source}")
    endif()
    set(_coral_claim_${_claim_key} ${source})
    list(APPEND _coral_outputs ${relative})
endmacro()

function(coral_content)
    cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR;GENERATOR_DIR" "" ${ARGN})
    # The trimming tool: PictureTrim compiled in on its own, so an engine change does not make
    # every picture again.
    add_executable(coral_trim_picture ${CORAL_CONTENT_TOOLS}/trim_picture.cpp
                                      ${PROJECT_SOURCE_DIR}/engine/render/PictureTrim.cpp)
    target_include_directories(coral_trim_picture PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(coral_trim_picture PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE ZLIB::ZLIB)
    coral_warnings(coral_trim_picture)
    set(_coral_outputs)
    set(built_files)
    set(shadowed)

    # Generators: tools/art/gen_<family>.py lists the SVGs it makes (--list) and writes them (--out).
    # Every other file beside them is a shared helper that all generators depend on; a generator may
    # also draw with another's functions (the mermaids in the ocean's message bar), so each one
    # depends on every file here.
    if(ARG_GENERATOR_DIR AND EXISTS ${ARG_GENERATOR_DIR})
        file(GLOB_RECURSE generator_files CONFIGURE_DEPENDS ${ARG_GENERATOR_DIR}/*)
        list(FILTER generator_files EXCLUDE REGEX "(/__pycache__/|~$|\\.swp$|\\.pyc$)")
        list(SORT generator_files)
        set(generators ${generator_files})
        list(FILTER generators INCLUDE REGEX "/gen_[^/]*\\.py$")
        set(helpers ${generator_files})
        list(FILTER helpers EXCLUDE REGEX "/gen_[^/]*\\.py$")
        foreach(generator IN LISTS generators)
            # The list is read when CMake configures; editing a generator configures again.
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${generator_files})
            get_filename_component(family ${generator} NAME_WE)
            execute_process(
                COMMAND ${Python3_EXECUTABLE} ${generator} --list
                WORKING_DIRECTORY ${ARG_GENERATOR_DIR}
                OUTPUT_VARIABLE listed
                ERROR_VARIABLE list_error
                RESULT_VARIABLE list_result)
            if(NOT list_result EQUAL 0)
                message(FATAL_ERROR "${generator} --list failed:\n${list_error}")
            endif()
            string(REGEX REPLACE "[\r\n]+" ";" listed "${listed}")
            list(FILTER listed EXCLUDE REGEX "^[ \t]*$")
            set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${family})
            set(generated_svgs)
            foreach(svg IN LISTS listed)
                if(NOT svg MATCHES "^[^/.][^\\]*\\.svg$" OR svg MATCHES "(^|/)\\.\\.(/|$)")
                    message(FATAL_ERROR "${generator} --list gave '${svg}': expected relative paths ending in .svg")
                endif()
                string(REGEX REPLACE "\\.svg$" "" stem_path "${svg}")
                _coral_claim("${stem_path}.png" ${generator})
                list(APPEND generated_svgs ${generated_dir}/${svg})
            endforeach()
            file(RELATIVE_PATH label ${CMAKE_SOURCE_DIR} ${generator})
            add_custom_command(
                OUTPUT ${generated_svgs}
                COMMAND ${Python3_EXECUTABLE} ${CORAL_CONTENT_TOOLS}/generate.py ${generator} ${generated_dir}
                DEPENDS ${generator_files} ${CORAL_CONTENT_TOOLS}/generate.py
                WORKING_DIRECTORY ${ARG_GENERATOR_DIR}
                COMMENT "Generating pictures with ${label}"
                VERBATIM)
            foreach(svg IN LISTS listed)
                string(REGEX REPLACE "\\.svg$" "" stem_path "${svg}")
                _coral_add_svg(${generated_dir}/${svg} "${ARG_OUTPUT_DIR}/${stem_path}.png")
                list(APPEND built_files "${ARG_OUTPUT_DIR}/${stem_path}.png")
            endforeach()
        endforeach()
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/*)
    list(SORT sources)
    foreach(relative IN LISTS sources)
        get_filename_component(name ${relative} NAME)
        if(name IN_LIST CORAL_CONTENT_IGNORED_NAMES OR name MATCHES "^\\." OR name MATCHES "(~|\\.swp|\\.part)$"
           OR relative MATCHES "(^|/)__pycache__/")
            continue()
        endif()
        set(source ${ARG_SOURCE_DIR}/${relative})
        string(REGEX MATCH "\\.[^./]*$" extension "${name}")
        string(REGEX REPLACE "\\.[^./]*$" "" stem_path "${relative}")
        if(extension STREQUAL ".svg" AND "${stem_path}.png" IN_LIST _coral_outputs)
            # A generator makes this picture; the copy in resources/ is its output run by hand.
            list(APPEND shadowed ${relative})
        elseif(extension STREQUAL ".svg")
            _coral_claim("${stem_path}.png" ${source})
            _coral_add_svg(${source} "${ARG_OUTPUT_DIR}/${stem_path}.png")
            list(APPEND built_files "${ARG_OUTPUT_DIR}/${stem_path}.png")
        elseif(extension STREQUAL ".sound")
            _coral_claim("${stem_path}.mp3" ${source})
            _coral_add_sound(sound.py ${source} "${ARG_OUTPUT_DIR}/${stem_path}.mp3")
            list(APPEND built_files "${ARG_OUTPUT_DIR}/${stem_path}.mp3")
        elseif(extension STREQUAL ".voice")
            _coral_claim("${stem_path}.mp3" ${source})
            _coral_add_sound(voice.py ${source} "${ARG_OUTPUT_DIR}/${stem_path}.mp3")
            list(APPEND built_files "${ARG_OUTPUT_DIR}/${stem_path}.mp3")
        else()
            _coral_claim("${relative}" ${source})
            _coral_add_copy(${source} "${ARG_OUTPUT_DIR}/${relative}")
            list(APPEND built_files "${ARG_OUTPUT_DIR}/${relative}")
        endif()
    endforeach()

    list(LENGTH shadowed shadowed_count)
    if(shadowed_count GREATER 0)
        message(STATUS "Content: ${shadowed_count} SVGs in resources/ are also made by a generator in "
                       "tools/art/; the build renders the generator's output")
    endif()

    # The manifest lists every file the tree should hold; anything else there is left from a source
    # that is gone, and is removed so the resource check cannot pass on a stale file.
    list(SORT _coral_outputs)
    string(REPLACE ";" "\n" manifest "${_coral_outputs}")
    set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/content-manifest.txt)
    file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}\n" @ONLY)

    add_custom_target(content ALL DEPENDS ${built_files})
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${ARG_OUTPUT_DIR} NORMALIZE output_in_build)
    if(output_in_build)
        add_custom_command(TARGET content POST_BUILD
            COMMAND ${Python3_EXECUTABLE} ${CORAL_CONTENT_TOOLS}/prune.py ${manifest_file} ${ARG_OUTPUT_DIR}
            VERBATIM)
    endif()
    set(CORAL_CONTENT_MANIFEST ${manifest_file} PARENT_SCOPE)
endfunction()
