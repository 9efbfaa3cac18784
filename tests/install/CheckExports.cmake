# Checks the dynamic symbol table of the module's shared library (LIBRARY): every name it
# defines belongs to the module's interface, and the interface's entry points are all there.
# Run by InstallAndUse.cmake on the installed library.
execute_process(COMMAND nm -D --defined-only -C ${LIBRARY}
  RESULT_VARIABLE code OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${err}")
endif()

# What the module exports: the review context, the host's entry points, the appearance
# functions, start-up, the host record operations, and the dialog, report and list classes
# (with their vtables and type information).
set(interface_classes cTaxRev cReviewList cReviewNote cPrintTags CMarkupListCtrl)
set(allowed_prefixes
  "ReviewTags_CountForInfo(" "ReviewTags_DeleteForInfo(" "ReviewTags_ListForInfo("
  "FieldReview_" "InitZQWRevDLL(" "cSecFile::operator=(" "cSecFile::GetMasterPW(" "CPipeClient::operator=(")
foreach(class IN LISTS interface_classes)
  list(APPEND allowed_prefixes "${class}::" "vtable for ${class}" "typeinfo for ${class}" "typeinfo name for ${class}"
       "non-virtual thunk to ${class}::")
endforeach()
set(required
  "ReviewTags_CountForInfo(" "ReviewTags_DeleteForInfo(" "InitZQWRevDLL(" "cTaxRev::ReadBuffer()"
  "cTaxRev::WriteBuffer()" "cSecFile::operator=(" "cSecFile::GetMasterPW(" "CPipeClient::operator=("
  "FieldReview_GetEnabled(" "FieldReview_GetStateEnabled(" "FieldReview_GetFieldFillColour("
  "FieldReview_GetFieldFrameColour(" "FieldReview_GetFieldFillBlend(" "FieldReview_GetFieldIconBlend("
  "FieldReview_GetFieldStateIcon(" "FieldReview_GetShowInfoBox(")

string(REPLACE "\n" ";" lines "${listing}")
set(strays)
set(names)
foreach(line IN LISTS lines)
  # "<address> <type> <name>": the name may hold spaces.
  if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  # The linker's own marks of the data segments, which every shared library defines.
  if(name MATCHES "^(__bss_start|_edata|_end)$")
    continue()
  endif()
  list(APPEND names "${name}")
  set(known FALSE)
  foreach(prefix IN LISTS allowed_prefixes)
    string(FIND "${name}" "${prefix}" at)
    if(at EQUAL 0)
      set(known TRUE)
      break()
    endif()
  endforeach()
  if(NOT known)
    list(APPEND strays "${name}")
  endif()
endforeach()

set(missing)
foreach(entry IN LISTS required)
  set(found FALSE)
  foreach(name IN LISTS names)
    string(FIND "${name}" "${entry}" at)
    if(at EQUAL 0)
      set(found TRUE)
      break()
    endif()
  endforeach()
  if(NOT found)
    list(APPEND missing "${entry}")
  endif()
endforeach()

if(strays OR missing)
  list(JOIN strays "\n  " stray_text)
  list(JOIN missing "\n  " missing_text)
  message(FATAL_ERROR "${LIBRARY}:\nexported beyond the module's interface:\n  ${stray_text}\n"
                      "missing from the interface:\n  ${missing_text}")
endif()
