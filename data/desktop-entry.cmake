# Runs at install time (app/CMakeLists.txt sets the DLAZKO_ variables):
# writes the desktop entry with the program's installed absolute path in
# Exec, for the prefix that this install really uses.
if(IS_ABSOLUTE "${DLAZKO_BINDIR}")
  set(program "${DLAZKO_BINDIR}/dlazko")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${DLAZKO_BINDIR}/dlazko")
endif()
# A path of plain characters stands as it is. Any other is quoted as the
# desktop entry's Exec wants: \ " ` and $ get a backslash inside the quotes,
# every backslash is then doubled as in any string value, and % is %%.
if(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(DLAZKO_EXEC "${program}")
else()
  string(REPLACE "\\" "\\\\\\\\" quoted "${program}")
  foreach(special "\"" "`" "\$")
    string(REPLACE "${special}" "\\\\${special}" quoted "${quoted}")
  endforeach()
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(DLAZKO_EXEC "\"${quoted}\"")
endif()

# Written beside the build under a name of its own, so that two installs
# from one build at once do not meet.
string(RANDOM LENGTH 12 tag)
set(staged "${DLAZKO_STAGING_DIR}/dlazko-${tag}.desktop")
configure_file("${DLAZKO_DESKTOP_ENTRY}" "${staged}" @ONLY)
if(IS_ABSOLUTE "${DLAZKO_APPLICATIONS_DIR}")
  set(destination "${DLAZKO_APPLICATIONS_DIR}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${DLAZKO_APPLICATIONS_DIR}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${staged}" RENAME dlazko.desktop)
file(REMOVE "${staged}")
