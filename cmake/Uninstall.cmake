# cmake -DBUILD=<build tree> -DPREFIX=<prefix> -P cmake/Uninstall.cmake, with DESTDIR in the
# environment as for the install: removes every file the install puts under DESTDIR/PREFIX, then
# the game's asset folders left empty. The files are learnt by installing into a scratch folder,
# so the list is right for any PREFIX and DESTDIR, whatever was installed last from this tree.
if(NOT BUILD OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -DBUILD=<build tree> -DPREFIX=<prefix> -P Uninstall.cmake")
endif()
set(script "${BUILD}/desktop/cmake_install.cmake")
if(NOT EXISTS "${script}")
  message(FATAL_ERROR "${BUILD} has no install rules: build it first (make)")
endif()
set(temp "$ENV{TMPDIR}")
if(NOT temp)
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(scratch "${temp}/hoopstreet-uninstall-${tag}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${scratch}"
                        ${CMAKE_COMMAND} "-DCMAKE_INSTALL_PREFIX=${PREFIX}" -P "${script}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  file(REMOVE_RECURSE "${scratch}")
  message(FATAL_ERROR "cannot tell what the install puts in place (a scratch install into ${scratch} failed)")
endif()

set(dest "$ENV{DESTDIR}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${scratch}" "${scratch}/*")
foreach(file ${files})
  if(EXISTS "${dest}/${file}" OR IS_SYMLINK "${dest}/${file}")
    message(STATUS "Removing: ${dest}/${file}")
    file(REMOVE "${dest}/${file}")
  endif()
endforeach()

# share/hoopstreet is the game's alone: its folders go too once empty, deepest first. Folders
# others share (bin, share/applications, the icon theme) stay.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${scratch}" "${scratch}/*")
set(folders)
foreach(entry ${entries})
  if(IS_DIRECTORY "${scratch}/${entry}" AND entry MATCHES "/share/hoopstreet(/|$)")
    list(APPEND folders "${entry}")
  endif()
endforeach()
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  # rmdir removes a folder only when it is empty.
  execute_process(COMMAND rmdir "${dest}/${folder}" ERROR_QUIET)
endforeach()
file(REMOVE_RECURSE "${scratch}")
