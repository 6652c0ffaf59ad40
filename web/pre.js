// Runs before the game starts: the writable folder is read back from IndexedDB first, so the game
// starts with the settings of the last visit.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('coral-storage');
    FS.syncfs(true, function (error) {
        if (error) console.warn('coral-parlour: the stored settings could not be read:', error);
        removeRunDependency('coral-storage');
    });
});

// Copies the writable folder to IndexedDB; one copy at a time, and a save asked for meanwhile runs
// once the copy in flight is done (so the last write always reaches the store).
Module.coralSaveStorage = (function () {
    var running = false, again = false;
    function run() {
        running = true;
        FS.syncfs(false, function (error) {
            if (error) console.warn('coral-parlour: the settings could not be stored:', error);
            else Module.coralStoredCount = (Module.coralStoredCount || 0) + 1;
            running = false;
            if (again) { again = false; run(); }
        });
    }
    return function () { if (running) again = true; else run(); };
})();
