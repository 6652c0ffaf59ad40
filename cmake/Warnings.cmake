# Our own code builds without warnings; third-party headers come in as SYSTEM. Warnings stop the
# build only when CORAL_WARNINGS_AS_ERRORS asks (scripts/test and so CI do): a new compiler's false
# alarm must not stop a user's build.
option(CORAL_WARNINGS_AS_ERRORS "Treat warnings in our code as errors" OFF)

function(coral_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                           -Woverloaded-virtual -Wimplicit-fallthrough)
    if(CORAL_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # GCC's flow analysis under the sanitizers' instrumentation reports uninitialised reads inside
    # libstdc++'s <regex> that are not there; the normal build keeps the warning.
    if(CORAL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    # The browser build's JavaScript inside C++ (EM_ASM) names its arguments $0, $1...
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)
    endif()
endfunction()
