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

// The game's state for whoever drives the page: {scene, time, frames, frameMs} (web/WebApp.h).
Module.coralStatus = function () {
    return JSON.parse(UTF8ToString(Module._coral_status()));
};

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
    var save = function () { if (running) again = true; else run(); };
    // True while a copy runs or waits: what is in the folder has not all reached IndexedDB yet.
    save.pending = function () { return running || again; };
    return save;
})();

// Offers a photo the game saved (a file of the in-memory folder) to the player: the share sheet
// where the browser can share files, otherwise a download under the photo's own name. Each one is
// noted in Module.coralPhotos as {name, way} for whoever drives the page.
Module.coralOfferPhoto = (function () {
    function download(file) {
        var url = URL.createObjectURL(file);
        var link = document.createElement('a');
        link.href = url;
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download has its own copy once it started; the address is only needed until then.
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    }
    function offered(name, way) {
        Module.coralPhotos = Module.coralPhotos || [];
        Module.coralPhotos.push({ name: name, way: way });
        console.log('photo offered: ' + name + ' (' + way + ')');
    }
    return function (path) {
        var name = path.split('/').pop();
        var file;
        try {
            file = new File([FS.readFile(path)], name, { type: 'image/jpeg' });
        } catch (error) {
            console.warn('coral-parlour: the photo ' + path + ' could not be read:', error);
            return;
        }
        if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
            navigator.share({ files: [file], title: 'Coral Parlour' }).then(function () {
                offered(name, 'share');
            }, function (error) {
                // Closed by the player: nothing more to do. Refused (no recent tap, say): a download.
                if (error && error.name === 'AbortError') offered(name, 'share closed');
                else { download(file); offered(name, 'download'); }
            });
        } else {
            download(file);
            offered(name, 'download');
        }
    };
})();
