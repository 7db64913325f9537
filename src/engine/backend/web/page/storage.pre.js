// Saves live in the browser's IndexedDB: the folder is mounted and filled before the game starts,
// and the backend copies it back after every saved file.
Module["preRun"] = [].concat(Module["preRun"] || [], function mountSaves() {
  FS.mkdir("/beakball");
  FS.mount(IDBFS, {}, "/beakball");
  Module.beakballStorage = {busy: false, again: false};
  addRunDependency("beakball-saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("beakball: saved progress could not be read from IndexedDB", error);
    removeRunDependency("beakball-saves");
  });
});
