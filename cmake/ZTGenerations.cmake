# The IDE generations: one file per generation, builds/<library>.cmake
# (builds/XRLIDEX3.cmake builds XRLIDEX3.dll), is the only place they are
# written down. Each sets
#   ZT_IDE_GENERATION       the IDE's name ("BDS 10")
#   ZT_IDE_VERSION          its version number (16); the host layer's
#                           interface identifiers of the generation derive
#                           from it (Host/ZTHostIIDs.h, Adapter/ZTHostIntf.pas)
#   ZT_CHAR_BITS            the width of its strings: 8 or 16
#   ZT_IDE_REGISTRY_BASE    the key under HKCU it reads its experts from
#   ZT_ADAPTER_DEFINE       the adapter's generation define (ZT_IDE16)
#   ZT_ADAPTER_UNIT_SCOPES  the unit scope names of the adapter's compiler
#                           options ("" when the IDE has none)
# Everything else is generated from them here, in the order of the version
# numbers: the list ZT_GENERATIONS, the C++ header ZTIDEGenerations.h (in
# ZT_GENERATED_DIR) and, with zt_generate_adapter_files, the adapter's
# Pascal includes and compiler option files (in ZT_ADAPTER_GENERATED_DIR).
# scripts/generations.sh reads the same files for the shell scripts.

set(ZT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(ZT_ADAPTER_GENERATED_DIR ${CMAKE_BINARY_DIR}/adapter/generated)
# A new file in builds/ or a new template reconfigures; a script run
# (cmake -P, the generator's test) reads the same files without watching.
set(zt_watch CONFIGURE_DEPENDS)
if(CMAKE_SCRIPT_MODE_FILE)
    set(zt_watch)
endif()
set(ZT_GENERATION_FIELDS ZT_IDE_GENERATION ZT_IDE_VERSION ZT_CHAR_BITS ZT_IDE_REGISTRY_BASE ZT_ADAPTER_DEFINE
    ZT_ADAPTER_UNIT_SCOPES)

# Sets the fields of builds/<name>.cmake in the caller's scope, and ZT_WIDTH,
# the library width of its strings ("a" or "w"); a field the file leaves out
# stops the configuration.
macro(zt_read_generation name)
    foreach(zt_field ${ZT_GENERATION_FIELDS})
        unset(${zt_field})
    endforeach()
    include(${ZT_ROOT}/builds/${name}.cmake)
    foreach(zt_field ${ZT_GENERATION_FIELDS})
        if(NOT DEFINED ${zt_field})
            message(FATAL_ERROR "builds/${name}.cmake does not set ${zt_field}")
        endif()
    endforeach()
    if(ZT_CHAR_BITS EQUAL 16)
        set(ZT_WIDTH w)
    else()
        set(ZT_WIDTH a)
    endif()
endmacro()

# OUT := the items of the list joined by ", " and, before the last, by LAST
# (" or ": "6, 8 or 10").
function(zt_join_words out last)
    set(text "")
    list(LENGTH ARGN count)
    set(index 0)
    foreach(item ${ARGN})
        math(EXPR index "${index} + 1")
        if(index EQUAL 1)
            set(text "${item}")
        elseif(index EQUAL count)
            string(APPEND text "${last}${item}")
        else()
            string(APPEND text ", ${item}")
        endif()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# OUT := TEXT as C string literals, one per line of at most WIDTH
# characters, each line starting with INDENT spaces and ending in "\n". Lines
# break at spaces; "~" is a space they do not break at.
function(zt_wrap_c_lines out indent width text)
    string(REPEAT " " ${indent} lead)
    string(REPLACE " " ";" words "${text}")
    set(lines "")
    set(line "")
    foreach(word ${words})
        string(REPLACE "~" " " word "${word}")
        string(LENGTH "${lead}${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER width)
            string(APPEND lines "    \"${lead}${line}\\n\" \\\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND lines "    \"${lead}${line}\\n\"")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# OUT := the short name of build NAME in test names ("x3" for XRLIDEX3).
function(zt_generation_test_suffix name out)
    string(REGEX REPLACE "^XRLIDE" "" suffix ${name})
    string(TOLOWER ${suffix} suffix)
    set(${out} ${suffix} PARENT_SCOPE)
endfunction()

# ZT_GENERATIONS: the library names of builds/*.cmake by IDE version number;
# two files of one version number stop the configuration.
function(zt_list_generations)
    file(GLOB files ${zt_watch} ${ZT_ROOT}/builds/*.cmake)
    set(keyed)
    set(seen)
    foreach(file ${files})
        get_filename_component(name ${file} NAME_WE)
        zt_read_generation(${name})
        if(ZT_IDE_VERSION IN_LIST seen)
            message(FATAL_ERROR "builds/${name}.cmake: IDE version ${ZT_IDE_VERSION} has a file already")
        endif()
        list(APPEND seen ${ZT_IDE_VERSION})
        list(APPEND keyed "${ZT_IDE_VERSION}:${name}")
    endforeach()
    list(SORT keyed COMPARE NATURAL)
    list(TRANSFORM keyed REPLACE "^[0-9]+:" "")
    set(ZT_GENERATIONS ${keyed} PARENT_SCOPE)
endfunction()

# ZT_GENERATED_DIR/ZTIDEGenerations.h from builds/ZTIDEGenerations.h.in.
function(zt_generate_generations_header)
    set(ZT_GENERATION_ENTRIES "")
    set(versions)
    set(named)
    foreach(name ${ZT_GENERATIONS})
        zt_read_generation(${name})
        string(REPLACE "\\" "\\\\" base "${ZT_IDE_REGISTRY_BASE}")
        string(APPEND ZT_GENERATION_ENTRIES "    {${ZT_IDE_VERSION}, L\"${name}\", L\"${ZT_IDE_GENERATION}\", "
            "${ZT_CHAR_BITS}, L\"${base}\", L\"${ZT_ADAPTER_DEFINE}\"},\n")
        list(APPEND versions ${ZT_IDE_VERSION})
        string(REPLACE " " "~" generation "${ZT_IDE_GENERATION}")
        list(APPEND named "${ZT_IDE_VERSION}~${generation}")
    endforeach()
    list(JOIN versions ", " ZT_IDE_VERSION_NUMBERS)
    zt_join_words(ZT_IDE_VERSIONS_TEXT " or " ${versions})
    # The companion's help on --ide, its lines as wide as the text around it.
    list(JOIN named ", " named)
    zt_wrap_c_lines(ZT_NOTIFY_IDE_HELP 21 74 "default) means any. ${named}. For listen: the version it plays \
(default: every version).")
    configure_file(${ZT_ROOT}/builds/ZTIDEGenerations.h.in ${ZT_GENERATED_DIR}/ZTIDEGenerations.h @ONLY)
endfunction()

# The adapter's generated sources in ZT_ADAPTER_GENERATED_DIR: its Pascal
# includes (from the templates Adapter/*.inc.in) and one compiler option file
# per generation (from Adapter/XRLIDEAdapter.cfg.in). Sets
# ZT_ADAPTER_GENERATED_FILES.
function(zt_generate_adapter_files)
    set(dir ${ZT_ADAPTER_GENERATED_DIR})
    set(ZT_PAS_GENERATION_COUNT "")
    set(ZT_PAS_UTF16_SET "")
    set(ZT_PAS_PLUGINS "")
    set(ZT_PAS_RESOURCES "")
    set(ZT_PAS_IS_GENERATION "")
    set(defines)
    set(utf16_defines)
    set(ansi_defines)
    set(utf16_versions)
    set(files)
    foreach(name ${ZT_GENERATIONS})
        zt_read_generation(${name})
        set(d ${ZT_ADAPTER_DEFINE})
        list(APPEND defines ${d})
        string(APPEND ZT_PAS_GENERATION_COUNT "{$IFDEF ${d}}{$IFDEF ZT_GENERATION_SET}{$DEFINE ZT_GENERATION_TWICE}{$ENDIF}"
            "{$DEFINE ZT_GENERATION_SET}{$ENDIF}\n")
        if(ZT_CHAR_BITS EQUAL 16)
            string(APPEND ZT_PAS_UTF16_SET "{$IFDEF ${d}}{$DEFINE ZT_UTF16_IDE}{$ENDIF}\n")
            list(APPEND utf16_defines ${d})
            list(APPEND utf16_versions ${ZT_IDE_VERSION})
        else()
            list(APPEND ansi_defines ${d})
        endif()
        string(APPEND ZT_PAS_PLUGINS "{$IFDEF ${d}}\nconst PluginGeneration = ${ZT_IDE_VERSION}; "
            "PluginLibrary = '${name}.dll';\n{$ENDIF}\n")
        string(APPEND ZT_PAS_RESOURCES "{$IFDEF ${d}}{$R ZTAdapterVersion${ZT_IDE_VERSION}.res}{$ENDIF}\n")
        if(NOT ZT_PAS_IS_GENERATION STREQUAL "")
            string(APPEND ZT_PAS_IS_GENERATION " or ")
        endif()
        string(APPEND ZT_PAS_IS_GENERATION "(G = ${ZT_IDE_VERSION})")
        set(ZT_ADAPTER_SCOPE_OPTION "")
        if(NOT ZT_ADAPTER_UNIT_SCOPES STREQUAL "")
            set(ZT_ADAPTER_SCOPE_OPTION "-NS${ZT_ADAPTER_UNIT_SCOPES}\n")
        endif()
        set(cfg ${dir}/XRLIDEAdapter-ide${ZT_IDE_VERSION}.cfg)
        configure_file(${ZT_ROOT}/Adapter/XRLIDEAdapter.cfg.in ${cfg} @ONLY)
        list(APPEND files ${cfg})
    endforeach()
    list(JOIN defines ", " ZT_PAS_DEFINES)
    zt_join_words(ZT_PAS_DEFINES_OR " or " ${defines})
    zt_join_words(ZT_PAS_UTF16_DEFINES " and " ${utf16_defines})
    zt_join_words(ZT_PAS_ANSI_DEFINES " and " ${ansi_defines})
    zt_join_words(ZT_PAS_UTF16_VERSIONS " and " ${utf16_versions})
    file(GLOB templates ${zt_watch} ${ZT_ROOT}/Adapter/*.inc.in)
    foreach(template ${templates})
        get_filename_component(include ${template} NAME)
        string(REGEX REPLACE "\\.in$" "" include ${include})
        configure_file(${template} ${dir}/${include} @ONLY)
        list(APPEND files ${dir}/${include})
    endforeach()
    set(ZT_ADAPTER_GENERATED_FILES ${files} PARENT_SCOPE)
endfunction()

zt_list_generations()
zt_generate_generations_header()
