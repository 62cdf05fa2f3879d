# What `cmake --install` puts under the prefix: the client, the local server (named after the
# game) and the launcher that starts both in bin/, and everything they read in
# share/petclient/, laid out as in the checkout with the build's generated files merged in (the
# pictures, the protocol descriptions, the digests). The programs find that folder from their own
# place (src/datafolders), so no installed file names the checkout or the build tree.
include(GNUInstallDirs)
set(pet_data ${CMAKE_INSTALL_DATADIR}/${PET_DATA_FOLDER_NAME})

install(TARGETS petclient RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS $<TARGET_FILE:devserver> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${PET_SERVER_NAME})

# The checkout's packaged files (the tests' own data left out), then the build's, which an
# install merges in; the pictures' list only tells the art build what it drew.
install(DIRECTORY ${PET_ROOT}/res DESTINATION ${pet_data} PATTERN testdata EXCLUDE PATTERN .generated-art EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/res DESTINATION ${pet_data} PATTERN .generated-art EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/src/fight/md5 DESTINATION ${pet_data}/src/fight)
# The local server's sample player and stage battles.
install(DIRECTORY ${PET_ROOT}/tools/devserver/data DESTINATION ${pet_data}/tools/devserver)
