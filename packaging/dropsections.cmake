# Run by CPack on the staged, stripped files: drops the sections that
# Debian's dh_strip removes too, the compiler's .comment and .note.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_ZELVORIN_OBJCOPY}" --remove-section=.comment --remove-section=.note "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
