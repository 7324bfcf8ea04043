# Run by CPack between staging the files and packing them, to make the tree Debian wants: the
# program without the sections dh_strip removes, manual pages compressed, the licence as the
# copyright file, a changelog (changelog.gz: the package is native). Everything is compressed
# with gzip -9n (no name or time stamp) and dated SOURCE_DATE_EPOCH, so the package builds the
# same twice.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_QUORLIX_DOCDIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()

run("${CPACK_QUORLIX_STRIP}" --remove-section=.comment --remove-section=.note "${root}/bin/quorlix")

file(GLOB_RECURSE pages "${root}/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS pages)
  run(gzip -9nf "${page}")
endforeach()

file(RENAME "${doc}/LICENSE" "${doc}/copyright")

string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
"${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * QUORLIX ${CPACK_PACKAGE_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")
run(gzip -9nf "${doc}/changelog")
