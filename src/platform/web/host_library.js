// The web platform's calls into its host, the object Module.tegrixHost: the Node command-line
// program's (node_host.js) or the page's. The two calls that may wait suspend the program
// until the host's promise settles.
mergeInto(LibraryManager.library, {
  tegrix_host_standard: function (which) {
    return Module.tegrixHost.standard(which);
  },
  tegrix_host_kind: function (handle) {
    return Module.tegrixHost.kind(handle);
  },
  tegrix_host_read_now: function (handle, buffer, capacity) {
    return Module.tegrixHost.readNow(handle, HEAPU8.subarray(buffer, buffer + capacity));
  },
  tegrix_host_read_later: function (handle, buffer, capacity) {
    return Asyncify.handleAsync(function () {
      return Module.tegrixHost.readLater(handle, HEAPU8.subarray(buffer, buffer + capacity));
    });
  },
  tegrix_host_write: function (handle, bytes, count) {
    return Module.tegrixHost.write(handle, HEAPU8.subarray(bytes, bytes + count));
  },
  tegrix_host_open: function (name) {
    var end = name;
    while (HEAPU8[end] !== 0) ++end;
    return Module.tegrixHost.open(HEAPU8.slice(name, end));
  },
  tegrix_host_close: function (handle) {
    Module.tegrixHost.close(handle);
  },
  tegrix_host_argument_count: function () {
    return Module.tegrixHost.arguments.length;
  },
  tegrix_host_argument_length: function (index) {
    return Module.tegrixHost.arguments[index].length;
  },
  tegrix_host_argument: function (index, buffer) {
    HEAPU8.set(Module.tegrixHost.arguments[index], buffer);
  },
  tegrix_host_end: function (status) {
    return Asyncify.handleAsync(function () {
      return Module.tegrixHost.end(status);
    });
  },
});
