# The sizes of a program's menu icon other than the designed 32, for task bars and window switchers:
# data/icons/hicolor/<size>x<size>/apps/<id>.png as the resources <folder>/<size>.png of target,
# the folder holding nothing else (platform::installWindowIcon reads every picture in it).
function(add_menu_icon_sizes target folder id)
  set(files)
  foreach(size IN ITEMS 16 24 48 64 128 256)
    set(file ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/${id}.png)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${size}.png)
    list(APPEND files ${file})
  endforeach()
  qt_add_resources(${target} "${target}_icon_sizes" PREFIX "${folder}" FILES ${files})
endfunction()
