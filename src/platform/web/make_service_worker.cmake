# Writes FOLDER/service_worker.js from TEMPLATE for the page's FILES (a list), its version the
# hash of their contents, so that a new build of the page replaces the files players keep.
set(contents "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${FOLDER}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 BRICKFALL_PAGE_VERSION)
list(JOIN names ", " BRICKFALL_PAGE_FILES)
configure_file(${TEMPLATE} ${FOLDER}/service_worker.js @ONLY)
