# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a program's --help text into a manual page (roff), so the page and the
# help the program prints come from one text.
#   cmake -DHELP=help.txt -DOUT=page.1 -DNAME=tonaro-batch -DSUMMARY="..."
#         -DVERSION=1.0 -DLANG=de -P HelpToMan.cmake
# The help text's shape: a usage line "Aufruf: ..." (or "Usage: ..."), free
# paragraphs, headings as lines ending in ":" with nothing indented before them,
# and entries indented by two spaces whose description starts after a run of two
# or more spaces; deeper indented lines continue the entry above.
cmake_minimum_required(VERSION 3.25)

function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  # A line must not start with a control character.
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${HELP}" lines ENCODING UTF-8)
if(LANG STREQUAL "de")
  set(h_name "NAME")
  set(h_synopsis "ÜBERSICHT")
  set(h_description "BESCHREIBUNG")
  set(manual "Tonaro-Handbuch")
else()
  set(h_name "NAME")
  set(h_synopsis "SYNOPSIS")
  set(h_description "DESCRIPTION")
  set(manual "Tonaro Manual")
endif()
string(TOUPPER "${NAME}" upper_name)
set(roff ".TH \"${upper_name}\" \"1\" \"\" \"Tonaro ${VERSION}\" \"${manual}\"\n")
roff_escape("${SUMMARY}" summary)
roff_escape("${NAME}" name_escaped)
string(APPEND roff ".SH ${h_name}\n${name_escaped} \\- ${summary}\n")

set(in_entries FALSE)
set(started_description FALSE)
set(paragraph_pending FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^(Aufruf|Usage): *(.*)$")
    roff_escape("${CMAKE_MATCH_2}" usage)
    string(APPEND roff ".SH ${h_synopsis}\n${usage}\n")
    continue()
  endif()
  if(line STREQUAL "")
    # A blank line starts a new paragraph, if text follows rather than a heading.
    set(paragraph_pending ${started_description})
    continue()
  endif()
  if(line MATCHES "^([^ ].*):$")
    set(paragraph_pending FALSE)
    string(TOUPPER "${CMAKE_MATCH_1}" heading)
    # TOUPPER knows ASCII only.
    string(REPLACE "ä" "Ä" heading "${heading}")
    string(REPLACE "ö" "Ö" heading "${heading}")
    string(REPLACE "ü" "Ü" heading "${heading}")
    string(APPEND roff ".SH ${heading}\n")
    set(in_entries TRUE)
    set(started_description TRUE)
    continue()
  endif()
  if(NOT started_description)
    string(APPEND roff ".SH ${h_description}\n")
    set(started_description TRUE)
  endif()
  if(paragraph_pending AND NOT in_entries)
    string(APPEND roff ".PP\n")
  endif()
  set(paragraph_pending FALSE)
  if(line MATCHES "^  ([^ (]|[^ (].*[^ ])   *([^ ].*)$")
    # An entry: its term in bold, its description below.
    roff_escape("${CMAKE_MATCH_1}" term)
    roff_escape("${CMAKE_MATCH_2}" text)
    string(APPEND roff ".TP\n\\fB${term}\\fR\n${text}\n")
  elseif(line MATCHES "^  ([^ (].*)$" AND in_entries)
    # An entry without a description, such as an example command.
    roff_escape("${CMAKE_MATCH_1}" term)
    string(APPEND roff ".TP\n\\fB${term}\\fR\n")
  elseif(line MATCHES "^ +(.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND roff "${text}\n")
  else()
    roff_escape("${line}" text)
    string(APPEND roff "${text}\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${roff}")
