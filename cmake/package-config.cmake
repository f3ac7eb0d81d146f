# Read by cpack for each package it makes. CPack stamps the archives it
# writes, and strip the programs it strips, with SOURCE_DATE_EPOCH when it is
# set: by default, the time of the commit the build was configured from. Zip
# entries hold local times, so the packing runs in UTC.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_OSTREVIN_EPOCH}")
endif()
set(ENV{TZ} UTC)
