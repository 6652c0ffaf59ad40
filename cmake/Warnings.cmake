# Our own code builds without warnings; third-party headers come in as SYSTEM.
function(coral_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor
                           -Woverloaded-virtual -Wimplicit-fallthrough)
endfunction()
