# Authenticode signatures with osslsigncode for the package scripts, from the CPACK_NIMBEL_SIGN_
# values: SHA-256, the product's name and site in the signature, and a timestamp only when a server
# is named.

# nimbel_signing_wanted(RESULT): whether a certificate and key were given.
function(nimbel_signing_wanted result)
  if(CPACK_NIMBEL_SIGN_CERT AND CPACK_NIMBEL_SIGN_KEY)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# nimbel_sign(FILE): signs FILE in place; the signed copy replaces it only once it is whole.
function(nimbel_sign file)
  if(NOT CPACK_NIMBEL_OSSLSIGNCODE)
    message(FATAL_ERROR "Signing needs osslsigncode (Debian package osslsigncode)")
  endif()
  set(arguments sign -certs "${CPACK_NIMBEL_SIGN_CERT}" -key "${CPACK_NIMBEL_SIGN_KEY}" -h sha256
    -n Nimbel -i "http://${CPACK_NIMBEL_SITE_HOST}")
  if(CPACK_NIMBEL_SIGN_KEY_PASSWORD_FILE)
    list(APPEND arguments -readpass "${CPACK_NIMBEL_SIGN_KEY_PASSWORD_FILE}")
  endif()
  if(CPACK_NIMBEL_SIGN_TIMESTAMP_URL)
    list(APPEND arguments -ts "${CPACK_NIMBEL_SIGN_TIMESTAMP_URL}")
  endif()
  set(signed "${file}.signed")
  file(REMOVE "${signed}")
  # Never a prompt for the key's password: a key that the given file does not open fails.
  execute_process(COMMAND "${CPACK_NIMBEL_OSSLSIGNCODE}" ${arguments} -in "${file}" -out "${signed}"
    INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    file(REMOVE "${signed}")
    message(FATAL_ERROR "Signing ${file} failed:\n${output}")
  endif()
  file(RENAME "${signed}" "${file}")
endfunction()
